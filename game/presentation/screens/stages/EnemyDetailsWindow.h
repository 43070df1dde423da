#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentStages.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/Window.h"

#include <vector>

namespace Presentation::Screens
{

// The enemy popup (EnemyDetails): one enemy kind's health, its melee and ranged attacks and the
// description of its debuff; it leafs through the stage's kinds.
class EnemyDetailsWindow : public Window
{
public:
    using ParsedEnemy = Content::ContentEnemies::ParsedEnemy;
    using ParsedEnemyAttack = Content::ContentEnemies::ParsedEnemyAttack;

    // The open record: the kind shown (null for the first) and the kinds to leaf through.
    class Data : public Window::IData
    {
    public:
        const ParsedEnemy* currentEnemy = nullptr;
        std::vector<const ParsedEnemy*> enemies;
    };

    // The labels and marks of one attack range.
    struct RangeGroup
    {
        Engine::Ref<QOV::Localization::RichTextLocalizedLabel> attackTime;
        Engine::Ref<Engine::Node> effectDamageGroup;
        Engine::Ref<QOV::Localization::RichTextFontLabel> effectDamageLabel;
        Engine::Ref<Engine::Node> effectStatusGroup;
        Engine::Ref<Engine::UI::Image> effectStatusIcon;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    static EnemyDetailsWindow& Build(Engine::UI::Widget& parent);
    // The content rows of a stage's placed enemies: first row per id, unknown ids and repeats dropped.
    static std::vector<const ParsedEnemy*>
    EnemyList(const std::vector<Content::ContentStages::ParsedEnemy>& placed);
    // The text id of an enemy's name: "enemy_" + id.
    static std::string NameTextId(const ParsedEnemy& enemy);
    // "attack_debuff_" + id.
    static std::string GetDebuffIcon(const std::string& debuffId);

    EnemyDetailsWindow() : Window(Settings()) {}

    Engine::Ref<Engine::UI::Image> pic;
    Engine::Ref<Engine::UI::Image> frameImage;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> nameLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthLabel;
    RangeGroup melee;
    RangeGroup ranged;
    Engine::Ref<Engine::Node> statusDetailsGroup;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> statusDetailsName;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> statusDetailsDesc;
    Engine::Ref<Engine::UI::Image> statusDetailsIcon;
    const ParsedEnemy* currentEnemy = nullptr;
    std::vector<const ParsedEnemy*> enemies;

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    // The arrows.
    void ActionLeft();
    void ActionRight();
    // Moves by `delta` through the kinds, wrapping at both ends.
    void ChangeEnemy(int delta);

private:
    void SetAttackInfo(RangeGroup& group, const ParsedEnemyAttack& attack);
};

} // namespace Presentation::Screens
