#pragma once
// Checks every window's test makes of its layout: every visible control lies inside its window,
// no two visible controls overlap unless the window lays one over the other, and every image a
// skinned button of the window names has a recipe in the skin catalogue.

#include <gtest/gtest.h>

#include <QWidget>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "controls/BitButton.h"
#include "res/SkinCatalogue.h"

// Pairs of control ids the window lays one over the other, in either order.
using LayoutOverlaps = std::set<std::pair<int, int>>;

// The window's controls by control id.
using LayoutControls = std::map<int, const QWidget*>;

inline void ExpectLayoutRelations(const QWidget& window, const LayoutControls& controls,
                                  const LayoutOverlaps& overlaps = {})
{
    std::vector<std::pair<int, QRect>> shown;
    for (const auto& [id, control] : controls) {
        if (!control || !control->isVisibleTo(&window)) continue;
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(place)) << "control " << id << " lies outside its window";
        shown.emplace_back(id, place);
    }
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const auto& [ia, ra] = shown[a];
            const auto& [ib, rb] = shown[b];
            if (ra.intersects(rb)) {
                EXPECT_TRUE(overlaps.count({ia, ib}) || overlaps.count({ib, ia}))
                    << "control " << ia << " overlaps control " << ib;
            }
        }
}

// Every image id the window's skinned buttons name, in any state, has a recipe.
inline void ExpectFacesHaveRecipes(const QWidget& window)
{
    for (const CBitButton* button : window.findChildren<const CBitButton*>())
        for (unsigned id : button->ImageIds())
            EXPECT_NE(FindSkinRecipe(static_cast<int>(id)), nullptr)
                << "image " << id << " of control " << button->ControlId() << " has no recipe";
}
