#pragma once

#include <QList>

#include <array>

// The counts the home pages are chosen and lit by: how many families to offer, whether a
// sub-family of a structured family sells now, and how many products of each family can be
// sold now. Empty slots (see SelectionSlots) never count.
class FamilyCounts
{
public:
    struct Inputs
    {
        QList<int> directSelections;   // family slots: family k owns entries 6(k-1) to 6k-1
        QList<int> subFamilySlots;     // 18 sub-families of six entries; missing entries are empty
        QList<int> familyKinds;        // 2 or 3: structured family of that many sub-families
        QList<int> drinkAvail;         // by drink number - 1: 0 available, 1 absent
        bool nineKeys[6] = {false, false, false, false, false, false};
        bool fixedFamilies = false;    // the number of families comes from the configuration
        int familyNumber = 0;
    };

    // The families to offer: the configured number when fixed, otherwise the families with a
    // drink the machine has (availability other than 1) in one of their six slots.
    static int numberOfFamilies(const Inputs &in);

    // 1 when sub-family n (0-17) has a drink available now, else 0.
    static int checkSottoFam(int subFamily, const QList<int> &subFamilySlots, const QList<int> &drinkAvail);

    // Per family 1-6 (index 0-5): its drinks (or sub-families) that can be sold now. With a
    // fixed number of families a plain family whose every slot is missing counts 1, so that
    // its key stays lit.
    static std::array<int, 6> checkEnFam(const Inputs &in);
};
