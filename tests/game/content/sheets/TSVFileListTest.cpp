/*
 * Checks the list of sheet definitions: reading it from JSON, writing it back, refusing malformed
 * input and changing it in memory. Each definition is stored under its name, and that key decides
 * the name whatever the JSON says. Bad input throws, while looking up or removing an absent
 * definition gives null or false.
 */
#include "game/content/sheets/TSVFileList.h"

#include <gtest/gtest.h>

using QOV::GoogleDriveAccess::TSVConfigError;
using QOV::GoogleDriveAccess::TSVFile;
using QOV::GoogleDriveAccess::TSVFileList;

TEST(TSVFileListTest, ReadingGivesEveryDefinitionTheNameOfItsKeyAndWritingReadsBack)
{
    // Heroes carries an internalName that disagrees with its key, and the key has to win. Blocks
    // leaves out category, id and descriptorRow, so it shows that they are optional.
    auto list = TSVFileList::FromJson(R"({
        "editorTSVStorageOverride": "", "externalTSVStorageOverride": "kept", "spreadsheetId": "doc-1",
        "tsvs": {
            "Heroes": {"displayName": "Heroes", "category": "battle", "id": "", "gid": "11", "descriptorRow": 3,
                       "internalName": "SomethingElse"},
            "Blocks": {"displayName": "Blocks", "gid": "12"}
        }})");
    ASSERT_EQ(list.Count(), 2u);
    std::vector<std::string> names;
    for (const auto& [name, file] : list)
    {
        names.push_back(name);
        EXPECT_EQ(file->internalName, name);
    }
    // The order of the file is kept; sorting by name would put Blocks first.
    EXPECT_EQ(names, (std::vector<std::string>{"Heroes", "Blocks"}));
    EXPECT_EQ(list["Heroes"]->descriptorRow, 3);
    // An absent descriptorRow becomes 2.
    EXPECT_EQ(list["Blocks"]->descriptorRow, 2);
    EXPECT_EQ(list.externalTSVStorageOverride, "kept");

    auto again = TSVFileList::FromJson(list.ToJson());
    // Two written texts are compared, so the layout of the input above does not matter, but a
    // member changed by reading back would show.
    EXPECT_EQ(again.ToJson(), list.ToJson());
    EXPECT_EQ(again["Heroes"]->ToString(),
              "[TSVFile: displayName=Heroes, internalName=Heroes, id=, gid=11, modifiedDate=]");
    EXPECT_NE(list.ToJson().find("\n    \"spreadsheetId\": \"doc-1\""), std::string::npos);
    // The key already carries the name, so it is not written a second time.
    EXPECT_EQ(list.ToJson().find("internalName"), std::string::npos);
}

TEST(TSVFileListTest, AFileOfTheWrongShapeIsRejectedWithTheMemberAtFault)
{
    struct Case
    {
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"spreadsheetId": 1e999})", "not valid JSON"}, // a number out of range
        {"[]", "not a JSON object"},
        {R"({"spreadsheetId": 5})", "\"spreadsheetId\" is not a text"},
        {R"({"tsvs": []})", "\"tsvs\" is not an object"},
        {R"({"tsvs": {"A": 1}})", "sheet \"A\": not an object"},
        {R"({"tsvs": {"A": {"gid": 12}}})", "sheet \"A\": \"gid\" is not a text"},
        {R"({"tsvs": {"A": {"descriptorRow": "3"}}})", "sheet \"A\": \"descriptorRow\" is not a row number"},
        {R"({"tsvs": {"A": {"descriptorRow": 0}}})", "sheet \"A\": \"descriptorRow\" is not a row number"},
        // The name becomes the cache file's name: it may not leave the cache folder.
        {R"({"tsvs": {"../../outside": {}}})", "the name is not a plain file name"},
        {R"({"tsvs": {"..": {}}})", "the name is not a plain file name"},
        {R"({"tsvs": {"": {}}})", "the name is not a plain file name"},
    };
    for (const auto& c : cases)
    {
        try
        {
            TSVFileList::FromJson(c.json);
            // Reached when the text is accepted. ADD_FAILURE marks the test as failed but lets the
            // remaining cases run.
            ADD_FAILURE() << "read: " << c.json;
        }
        catch (const TSVConfigError& error)
        {
            // Looks for the expected words within the message, so other text may surround them.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(TSVFileListTest, DefinitionsAreAddedOnceAndLookedUpByName)
{
    // This id is static, so it is cleared right after use to keep it out of other tests. The
    // definition has taken its id by then.
    TSVFileList::builtInDocumentId = "doc-built-in";
    TSVFileList list = TSVFileList::CreateNew();
    TSVFileList::builtInDocumentId.clear();
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list["testfile"]->id, "doc-built-in");
    EXPECT_EQ(list["testfile"]->gid, "0");
    EXPECT_EQ(list["testfile"]->displayName, "testfile");

    // The first name is already taken and the second contains a path separator; both end in the
    // same exception type.
    EXPECT_THROW(list.Add(std::make_shared<TSVFile>("testfile", "", "1")), std::invalid_argument);
    EXPECT_THROW(list.Add(std::make_shared<TSVFile>("a/b", "", "1")), std::invalid_argument);
    // An unknown name gives null and adds no entry, unlike operator[] of std::map; the count
    // reaches 0 after one removal.
    EXPECT_EQ(list["missing"], nullptr);
    auto file = list["testfile"];
    EXPECT_TRUE(list.Remove(file));
    EXPECT_FALSE(list.Remove(file));
    EXPECT_EQ(list.Count(), 0u);
}
