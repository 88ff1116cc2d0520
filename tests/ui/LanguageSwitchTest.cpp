// A language switch at run time re-skins every control that a start in that language would.

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>

#include "ShellTestSupport.h"
#include "controls/BtnPng.h"
#include "pages/rules/DelayLinks.h"

namespace {

class LanguageSwitchTest : public ProgramFixture {
protected:
    // The program started afresh in a language.
    void Restart(const char* language)
    {
        TearDown();
        SetUp();
        ASSERT_TRUE(Start({"--lang", language}));
    }
    // What each PNG button of the three pages draws now, and each page as a whole.
    std::map<std::string, QImage> Looks()
    {
        std::map<std::string, QImage> looks;
        const std::pair<const char*, QWidget*> pages[] = {
            {"output", &View().OutputPage()}, {"level", &View().LevelPage()}, {"input", &View().InputPage()}};
        for (const auto& [name, page] : pages) {
            for (const CBtnPng* button : page->findChildren<const CBtnPng*>())
                looks[std::string(name) + " button " + std::to_string(button->ControlId())] = button->CurrentImage();
            looks[name] = page->grab().toImage();
        }
        return looks;
    }
};

TEST_F(LanguageSwitchTest, ThePagesLookAsAStartInTheNewLanguageWould)
{
    for (const auto& [from, to] : {std::pair{"en", "zh"}, std::pair{"zh", "en"}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        Restart(from);
        const std::map<std::string, QImage> before = Looks();
        View().OnLanguageButton();
        const std::map<std::string, QImage> switched = Looks();
        Restart(to);
        const std::map<std::string, QImage> started = Looks();
        ASSERT_EQ(switched.size(), started.size());
        for (const auto& [name, image] : started) {
            EXPECT_TRUE(switched.at(name) == image) << name;
        }
        // The speaker map's buttons carry their position in words, so the switch shows.
        const int mid = SpeakerPlaceOfType(2)->button;  // front left midrange
        const std::string button = "output button " + std::to_string(mid);
        EXPECT_FALSE(before.at(button) == started.at(button));
    }
}

}  // namespace
