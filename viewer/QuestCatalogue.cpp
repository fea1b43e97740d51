#include "viewer/QuestCatalogue.h"

namespace viewer {
namespace {

// An island heading: the island's name between five backslashes on each side.
QString divider(QStringView island) {
    const QString rule(5, QLatin1Char('\\'));
    return rule + island.toString() + rule;
}

} // namespace

const QStringList& islandDividers() {
    static const QStringList dividers = {
        divider(u"Arakas"),
        divider(u"Raven's Dust"),
        divider(u"Stoneheim"),
        divider(u"Add-On"),
    };
    return dividers;
}

const QStringList& questCatalogue() {
    // Each blank entry stands directly above the next divider.
    static const QStringList entries = {
        divider(u"Arakas"),
        QStringLiteral("Errand"),
        QStringLiteral("Dark Fang Gold Quest"),
        QStringLiteral("Tomb Raider"),
        QStringLiteral("Decaying Bat Wings"),
        QStringLiteral("Merchant Letter"),
        QStringLiteral("Black Market"),
        QStringLiteral("Chaotic Sword"),
        QStringLiteral("Sunrock Diamond"),
        QStringLiteral("Goblin Fever"),
        QStringLiteral("Book of Feylor"),
        QStringLiteral("Bluish Liquid"),
        QStringLiteral("Stone of Life"),
        QStringLiteral("Windhowl Shield"),
        QStringLiteral("Yellow Powder"),
        QStringLiteral("Runic Scripting Kit"),
        QStringLiteral("Nightsword"),
        QStringLiteral("Scroll of Enchantment"),
        QStringLiteral("Blessed Chainmail"),
        QStringLiteral("Demonblade Quest"),
        QStringLiteral("Jarko Spellbook"),
        QStringLiteral("Trust"),
        QStringLiteral("Balork's Evil"),
        QString(),
        divider(u"Raven's Dust"),
        QStringLiteral("Audience to The King"),
        QStringLiteral("Blade of Sharpness"),
        QStringLiteral("Death Jester"),
        QStringLiteral("Alliance Quest"),
        QStringLiteral("Goblin Slayer"),
        QStringLiteral("Rhodar's Hammer"),
        QStringLiteral("Tarantula Eyes"),
        QStringLiteral("Willowisp Ring"),
        QStringLiteral("Gem Quest"),
        QStringLiteral("Save the Little Tree Quest"),
        QStringLiteral("Ring of Faith"),
        QStringLiteral("Orcish Wristband"),
        QStringLiteral("Human Foot"),
        QStringLiteral("Recruit Quest"),
        QStringLiteral("Orcish Archmage"),
        QStringLiteral("Black Lizard Skin Boots"),
        QStringLiteral("Greyleaf's Quest"),
        QStringLiteral("Ring of Accuracy"),
        QStringLiteral("Serious Heal Potion"),
        QStringLiteral("The Kraanian Egg"),
        QStringLiteral("Audience to Bane Blackblood"),
        QStringLiteral("Cape of Fire Resistance"),
        QStringLiteral("The Royal Keys"),
        QStringLiteral("Poison Apple Quest"),
        QStringLiteral("Silver Feather Quest"),
        QStringLiteral("The Death of Shadeen"),
        QString(),
        divider(u"Stoneheim"),
        QStringLiteral("Villain's Skull Quest"),
        QStringLiteral("Gems Quest"),
        QStringLiteral("Collector's Quest"),
        QStringLiteral("Ring of Pure Faith"),
        QStringLiteral("Scroll of Horse Friendship"),
        QStringLiteral("Lost Blade of the Dragon Quest"),
        QStringLiteral("Lost Helm of the Dragon Quest"),
        QStringLiteral("Staff of Hope"),
        QStringLiteral("Ethereal Key Quest"),
        QStringLiteral("Lute of Peace"),
        QStringLiteral("Good Seraph Quest"),
        QStringLiteral("Evil Seraph Quest"),
        QString(),
        divider(u"Add-On"),
        QStringLiteral("The Crimsonscale Letter"),
        QStringLiteral("Mercenary Leader"),
        QStringLiteral("Tome of Arcane Knowledge"),
        QStringLiteral("The Harvesters of Life"),
        QStringLiteral("Plane Walking Quest"),
    };
    return entries;
}

EntryKind entryKind(const QString& entry) {
    if (islandDividers().contains(entry))
        return EntryKind::Divider;
    if (entry.isEmpty())
        return EntryKind::Blank;
    return EntryKind::Quest;
}

} // namespace viewer
