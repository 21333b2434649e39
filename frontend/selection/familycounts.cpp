/*
 * Counts families and sellable products by walking fixed index ranges of the slot lists, resolving
 * each entry to a drink number and then looking up that drink's availability. The functions keep
 * no state and read everything from their arguments. The per-family count relies on the sub-family
 * check for structured families and counts slots directly for plain ones; a second pass then
 * adjusts the plain families when the number of families is fixed.
 */
#include "familycounts.h"

#include "selectionslots.h"

namespace {
constexpr int kSlotsPerFamily = 6;
constexpr int kSlotsPerSubFamily = 6;
// Counted from 0, three entries per family: family index 2 has its extra slots at entries 42 to
// 44.
constexpr int kFirstNineKeySlot = 36;   // entry of slot 37, the first extra slot of family 1

int drinkCount(const FamilyCounts::Inputs &in)
{
    return int(in.drinkAvail.size());
}
}

int FamilyCounts::numberOfFamilies(const Inputs &in)
{
    if (in.fixedFamilies)
        return in.familyNumber;
    int families = 0;
    for (int family = 0; family < 6; ++family) {
        for (int slot = kSlotsPerFamily * family; slot < kSlotsPerFamily * (family + 1); ++slot) {
            const int drink = SelectionSlots::drinkAt(in.directSelections, slot, drinkCount(in));
            // Anything but absent counts here, so a family whose drinks are all refused for the
            // moment is still offered.
            if (drink && SelectionSlots::availability(in.drinkAvail, drink) != SelectionSlots::Absent) {
                ++families;
                break;
            }
        }
    }
    return families;
}

int FamilyCounts::checkSottoFam(int subFamily, const QList<int> &subFamilySlots, const QList<int> &drinkAvail)
{
    if (subFamily < 0)
        return 0;
    for (int i = kSlotsPerSubFamily * subFamily; i < kSlotsPerSubFamily * (subFamily + 1); ++i) {
        const int drink = SelectionSlots::drinkAt(subFamilySlots, i, int(drinkAvail.size()), true);
        if (drink && SelectionSlots::availability(drinkAvail, drink) == SelectionSlots::Available)
            return 1;
    }
    return 0;
}

std::array<int, 6> FamilyCounts::checkEnFam(const Inputs &in)
{
    std::array<int, 6> counts{};
    const int drinks = drinkCount(in);
    auto kind = [&](int family) { return family < in.familyKinds.size() ? in.familyKinds.at(family) : 0; };
    auto availableAt = [&](int slot) {
        const int drink = SelectionSlots::drinkAt(in.directSelections, slot, drinks);
        return drink && SelectionSlots::availability(in.drinkAvail, drink) == SelectionSlots::Available;
    };
    auto missingAt = [&](int slot) {
        const int drink = SelectionSlots::drinkAt(in.directSelections, slot, drinks);
        return !drink || SelectionSlots::availability(in.drinkAvail, drink) == SelectionSlots::Absent;
    };

    for (int family = 0; family < 6; ++family) {
        // Each family owns three consecutive sub-families whatever its kind: family index 2 starts
        // at sub-family 6, and with kind 2 its third one, 8, is not read.
        const int first = 3 * family;
        if (kind(family) == 2 || kind(family) == 3) {
            counts[family] = checkSottoFam(first, in.subFamilySlots, in.drinkAvail)
                + checkSottoFam(first + 1, in.subFamilySlots, in.drinkAvail);
            if (kind(family) == 3)
                counts[family] += checkSottoFam(first + 2, in.subFamilySlots, in.drinkAvail);
            continue;
        }
        for (int slot = kSlotsPerFamily * family; slot < kSlotsPerFamily * (family + 1); ++slot)
            counts[family] += availableAt(slot) ? 1 : 0;
    }
    if (!in.fixedFamilies)
        return counts;

    for (int family = 0; family < 6; ++family) {
        if (kind(family) == 2 || kind(family) == 3)
            continue;
        int missing = 0;
        int slots = kSlotsPerFamily;
        for (int slot = kSlotsPerFamily * family; slot < kSlotsPerFamily * (family + 1); ++slot)
            missing += missingAt(slot) ? 1 : 0;
        if (in.nineKeys[family]) {
            slots += 3;
            for (int slot = kFirstNineKeySlot + 3 * family; slot < kFirstNineKeySlot + 3 * family + 3; ++slot) {
                counts[family] += availableAt(slot) ? 1 : 0;
                missing += missingAt(slot) ? 1 : 0;
            }
        }
        // Only a family with every slot empty or absent is raised to 1. With nine keys, eight
        // missing slots and one present but refused drink give 8 against 9, so the count stays 0.
        if (missing == slots)
            counts[family] = 1;
    }
    return counts;
}
