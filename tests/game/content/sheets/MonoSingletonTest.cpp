/*
 * Checks the singleton base with a service that counts its Init() calls. The first Instance() call
 * creates the object and later ones share it; after Destroy() the answer is null until
 * ResetForTests() allows a new one.
 */
#include "game/content/sheets/MonoSingleton.h"

#include "game/foundation/Singletons.h"

#include <gtest/gtest.h>

namespace
{
class CountingService : public QOV::GoogleDriveAccess::Internal::MonoSingleton<CountingService>
{
public:
    // Static, so the count outlives the instances and goes from 1 to 2 when the service is created
    // again.
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }

private:
    // The constructor is private, so the base needs friendship to create the object.
    friend class QOV::GoogleDriveAccess::Internal::MonoSingleton<CountingService>;
    CountingService() = default;
};
} // namespace

TEST(MonoSingletonTest, CreatesOnceAndYieldsNothingOnceDestroyed)
{
    Utility::Singletons::ResetForTests();
    EXPECT_FALSE(CountingService::HasInstance());
    CountingService* first = CountingService::Instance();
    EXPECT_EQ(CountingService::Instance(), first);
    EXPECT_EQ(CountingService::inits, 1);
    EXPECT_EQ(CountingService::GetTag(), "[CountingService] ");
    EXPECT_EQ(CountingService::GetObjectName(), ".CountingService");

    CountingService::Destroy();
    EXPECT_EQ(CountingService::Instance(), nullptr);
    EXPECT_EQ(CountingService::inits, 1);

    Utility::Singletons::ResetForTests();
    EXPECT_NE(CountingService::Instance(), nullptr);
    EXPECT_EQ(CountingService::inits, 2);
}
