// Every text a control shows fits the control, in both languages, for every value it can show:
// a walk over every window sets each field to every value of its range (long ranges: their ends
// and a sample between) in every delay unit, and measures each text against the room it is drawn
// into; every skin image is drawn afresh with the painter noting a caption wider than its box.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

#include <memory>
#include <string>

#include "DialogScript.h"
#include "OutputPageSetup.h"
#include "ShellTestSupport.h"
#include "app/AboutDlg.h"
#include "app/CaptionView.h"
#include "app/LockDataDlg.h"
#include "app/SaveData_Dlg.h"
#include "app/UiState.h"
#include "app/VersionDlg.h"
#include "app/WarnDlg.h"
#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropListWnd.h"
#include "controls/ListCtrlCl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dialogs/Adv_Seting.h"
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/CH_Link_Dlg.h"
#include "dialogs/CurSYSDlg.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/InMode_Dlg.h"
#include "dialogs/ProgramDlg.h"
#include "dialogs/ReMap_Dlg.h"
#include "dialogs/SaveDlg.h"
#include "link/LinkReset.h"
#include "link/ui/ConnectDlg.h"
#include "link/ui/DisplayDlg.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "pages/InPutDlg.h"
#include "pages/Level_Delay_Dlg.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/rules/BandLayout.h"
#include "res/SkinCatalogue.h"
#include "res/SkinPainter.h"
#include "res/SkinRecipe.h"

namespace {

// The room a line edit gives its text before it scrolls it: the contents rectangle less the text
// margins, the frame, the two-pixel margin on each side and the cursor's pixel.
int LineEditRoom(const QLineEdit& edit)
{
    // A null style option is enough here, since the frame width is asked of the edit's own style.
    // An edit without a frame counts as 0, so nothing is taken off for a border that isn't drawn.
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    // An edit 60 pixels wide without text margins and with a one-pixel frame has 60 - 2 - 4 - 1 =
    // 53 pixels for its text.
    return edit.contentsRect().width() - margins.left() - margins.right() - 2 * frame - 2 * 2 - 1;
}

// Width is the distance the text moves the pen in the given font, so each caller must pass the
// font the control really draws with. An empty text measures 0.
int Advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// Labels a failure so the control can be found again: the program's own controls answer with their
// control id, the rest with their class and object name.
std::string Name(const QWidget& control)
{
    if (auto* edit = qobject_cast<const CNumEdit*>(&control)) return "field " + std::to_string(edit->ControlId());
    if (auto* list = qobject_cast<const CComBoxBtn*>(&control)) return "list " + std::to_string(list->ControlId());
    if (auto* button = qobject_cast<const CBitButton*>(&control))
        return "button " + std::to_string(button->ControlId());
    return control.metaObject()->className() + (" " + control.objectName().toStdString());
}

// The field's widest text over its range; the field shows its own value again afterwards.
QString WidestText(CNumEdit& field)
{
    // A field may have no spin. With one, the spin's range replaces the field's own limits, and
    // values are set and read through the spin as well, so range and value stay in the same units.
    CNumSpin* spin = field.Spin();
    int lower = field.GetMin(), upper = field.GetMax();
    if (spin) spin->GetRange32(lower, upper);
    const auto put = [&](int v) { spin ? spin->SetPos(v) : field.SetValue(v); };
    const int before = spin ? spin->GetPos() : field.GetValue();
    // Ranges up to 4000 are tried value by value. A longer one takes roughly 2000 samples: 0 to
    // 10001 gives a step of 5.
    const int step = upper - lower > 4000 ? (upper - lower) / 2000 : 1;
    QString widest;
    // The last step is cut to land on the upper end, whose text is often the longest. With 0 to
    // 10001 and a step of 5, 10000 is followed by 10001, and the step after that passes the end
    // and stops the loop. When the lower end lies above the upper one nothing is tried and the
    // result is empty.
    for (int v = lower; v <= upper; v = v < upper && v + step > upper ? upper : v + step) {
        put(v);
        if (Advance(field.font(), field.text()) > Advance(field.font(), widest)) widest = field.text();
    }
    put(before);
    return widest;
}

// A text exactly as wide as its room passes. The check doesn't stop the test, so one run reports
// each text that is too wide, not just the first.
void ExpectFits(const QWidget& control, const QFont& font, const QString& text, int room)
{
    EXPECT_LE(Advance(font, text), room) << Name(control) << " \"" << text.toStdString() << "\"";
}

// Draws nothing into a window: the image is rendered on its own in the given language, and an
// empty list of overflows means it passes.
void ExpectCaptionsFit(int image, bool chinese)
{
    for (const CaptionOverflow& o : OverflowingCaptions(image, chinese))
        ADD_FAILURE() << "image " << image << (chinese ? " zh" : " en") << " \"" << o.text.toStdString() << "\" needs "
                      << o.width << " of " << o.room;
}

// A standard Qt button or box: its text and indicator or frame, as the style measures them.
void ExpectStandardControlFits(QWidget& control)
{
    // A control of a type not named in this chain falls through without a check.
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        // The style works out the edit field from the option's rectangle, so the option must first
        // take over the combo box's size and state.
        option.initFrom(combo);
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        // Each entry is measured, not just the current one, because any of them can be chosen and
        // then has to fit the closed box.
        for (int k = 0; k < combo->count(); ++k) ExpectFits(*combo, combo->font(), combo->itemText(k), room);
    } else if (auto* push = qobject_cast<QPushButton*>(&control)) {
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push);
        // The ampersand marks a shortcut and takes no room: "&Save" is measured as "Save". The
        // text is a copy, so the button keeps its shortcut.
        ExpectFits(*push, push->font(), push->text().remove(u'&'), push->width() - 2 * margin);
    } else if (qobject_cast<QRadioButton*>(&control) || qobject_cast<QCheckBox*>(&control)) {
        // The size hint already includes the indicator and the gap before the text, so the whole
        // control is compared with its width instead of the text with a room.
        EXPECT_LE(control.sizeHint().width(), control.width())
            << Name(control) << " \"" << static_cast<QAbstractButton&>(control).text().toStdString() << "\"";
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        // A doubled ampersand is drawn as one, so "A && B" is measured as "A & B". The replacement
        // works on a copy of the title.
        ExpectFits(*group, group->font(), group->title().replace(QStringLiteral("&&"), QStringLiteral("&")),
                   group->width() - 16);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        // A wrapped label breaks its lines to suit its width, and rich text would be measured with
        // its tags, so a plain width says nothing about either.
        if (label->wordWrap() || Qt::mightBeRichText(label->text())) return;
        // Lines are measured one by one, since measuring the whole text would add their widths
        // together.
        for (const QString& line : label->text().split(u'\n'))
            ExpectFits(*label, label->font(), line, label->contentsRect().width());
    } else if (auto* table = qobject_cast<QTableWidget*>(&control)) {
        // An item's text keeps the delegate's margin of three pixels on each side.
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (const QTableWidgetItem* item = table->item(row, column))
                    ExpectFits(*table, item->font(), item->text(), table->columnWidth(column) - 6);
    }
}

// Every text a shown control of the window draws, measured against the room it is drawn into;
// the window's own art is painted with the painter noting a caption too wide for its place.
void ExpectTextsFit(QWidget& window)
{
    // Grabbing the window makes it paint itself and its children into a picture, which triggers
    // the painter's notes without a screen. The collector must be taken off again straight
    // afterwards, because the painter would otherwise keep a pointer to this local list.
    std::vector<CaptionOverflow> art;
    NoteCaptionOverflows(&art);
    window.grab();
    NoteCaptionOverflows(nullptr);
    for (const CaptionOverflow& o : art)
        ADD_FAILURE() << "art caption \"" << o.text.toStdString() << "\" needs " << o.width << " of " << o.room;

    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Asks whether the control would show if the window did. The window itself may never have
        // been shown, so a plain visibility test could skip everything, while a control hidden on
        // purpose is still left out.
        if (!control->isVisibleTo(&window)) continue;
        // Must come before the plain line edit: a number field is a line edit too, and the later
        // branch would measure just its present text instead of its whole range.
        if (auto* field = qobject_cast<CNumEdit*>(control)) {
            ExpectFits(*field, field->font(), WidestText(*field), LineEditRoom(*field));
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            ExpectFits(*edit, edit->font(), edit->text(), LineEditRoom(*edit));
        } else if (auto* list = qobject_cast<CComBoxBtn*>(control)) {
            // A list without a drop-down part has no items to measure, and the null pointer then
            // ends the loop before its first round. Items are held against the closed box, where
            // the chosen one is shown.
            const CDropListBox* items = list->DropList() ? list->DropList()->List() : nullptr;
            for (int k = 0; items && k < items->GetCount(); ++k)
                ExpectFits(*list, list->TextFont(), items->GetText(k), list->TextBox().width());
        } else if (auto* button = qobject_cast<CBitButton*>(control)) {
            // A button without text has no caption of its own to measure here.
            if (!button->text().isEmpty())
                ExpectFits(*button, button->CaptionFont(), button->text(), button->CaptionRect().width());
        } else if (auto* cells = qobject_cast<CListCtrlCl*>(control)) {
            for (int row = 0; row < cells->GetItemCount(); ++row)
                for (int column = 0; column < cells->GetColumnCount(); ++column)
                    ExpectFits(*cells, CListCtrlCl::CellFont(), cells->GetItemText(row, column),
                               cells->CellRect(row, column).width());
        } else {
            ExpectStandardControlFits(*control);
        }
    }
}

// A cut reads as a cut: the strip's level field shows its minus sign, and its on button reads
// "Muted" whole, in both languages.
TEST(TextFitTest, TheStripShowsACutWithItsSignAndMutedWhole)
{
    // The state is global, so each language starts from a reset model, link and interface, and the
    // language is set before the page is built.
    for (int chinese : {0, 1}) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        g_bChinese = chinese;
        CKTV_Data model;
        std::unique_ptr<COutputDlg> page = OpenOutputPage(model);
        COutRoute_Dlg& strip = page->Strip(0);
        // A position counts tenths of a decibel up from -60.0: 447 gives 44.7 - 60 = -15.3 and 1
        // gives 0.1 - 60 = -59.9. Both texts need the sign, two digits before the point and the
        // unit.
        for (const auto& [level, text] : {std::pair{447, "-15.3dB"}, std::pair{1, "-59.9dB"}}) {
            strip.LevelSpin()->SetPos(level);
            CNumEdit* field = strip.LevelEdit();
            EXPECT_EQ(field->text(), QString::fromUtf8(text));
            ExpectFits(*field, field->font(), field->text(), LineEditRoom(*field));
        }
        // Goes through the button's whole set of images, so the captions of its other states are
        // checked along with the on state.
        for (unsigned image : strip.Button(1001)->ImageIds()) ExpectCaptionsFit(static_cast<int>(image), chinese);
    }
    // The language flag outlives this test, so it is put back for the tests that follow.
    g_bChinese = 0;
}

TEST(TextFitTest, EverySkinCaptionFitsItsBox)
{
    for (const SkinRecipe& recipe : SkinCatalogue())
        for (bool chinese : {false, true}) {
            // An image made for one language is drawn in that language alone; an image whose
            // recipe names neither is drawn twice, once in each.
            if (recipe.language != (chinese ? SkinLanguage::English : SkinLanguage::Chinese))
                ExpectCaptionsFit(recipe.id, chinese);
        }
}

// Starts the whole program in the language given as the parameter, so the windows are measured as
// the running program sets them up.
class TextFitWalk : public ProgramFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A program that doesn't start ends the set-up with a fatal failure, and the test body,
        // which needs the view, is then not run.
        ASSERT_TRUE(Start({"--lang", GetParam()}));
    }
    // The dialogs get the same model the output page works on, so they show the running program's
    // data.
    CKTV_Data& Model() { return *View().OutputPage().m_pModel; }
};

TEST_P(TextFitWalk, EveryPageInEveryOutputModeAndDelayUnit)
{
    COutputDlg& output = View().OutputPage();
    // The order 0, 1, 2 matters: the shelves set in the last round are not taken back, so a plain
    // PEQ round after it would still show them.
    for (int channel : {0, 4})
        for (int geq : {0, 1, 2}) {
            // 2: PEQ with shelves on both edge bands, which show their slope lists.
            SCOPED_TRACE(testing::Message() << "output " << channel + 1 << (geq == 1 ? " GEQ" : " PEQ")
                                            << (geq == 2 ? " with shelves" : ""));
            CKTV_OutData& out = *Model().GetOutput(channel);
            out.SetGeqMode(geq == 1);
            if (geq == 2) {
                out.GetBand(0)->SetType(FILTER_LOW_SHELF);
                out.GetBand(OutputBandCount(channel) - 1)->SetType(FILTER_HIGH_SHELF);
            }
            // The model was changed behind the page's back, so the channel is selected and the
            // page refreshed before anything is measured.
            output.SelectChannel(channel);
            output.RefreshPage();
            for (int unit = 1; unit <= 3; ++unit) {
                SCOPED_TRACE(testing::Message() << "delay unit " << unit);
                output.SetDelayUnit(unit);
                ExpectTextsFit(output);
            }
        }
    CLevel_Delay_Dlg& level = View().LevelPage();
    for (int unit = 1; unit <= 3; ++unit) {
        SCOPED_TRACE(testing::Message() << "level page, delay unit " << unit);
        // The unit buttons have consecutive ids starting with milliseconds, so unit 1 is the first
        // of them and unit 3 the third. A real click takes the page's own way of changing the
        // unit.
        QTest::mouseClick(level.Button(CLevel_Delay_Dlg::IDC_UNIT_MS + unit - 1), Qt::LeftButton);
        ExpectTextsFit(level);
    }
    CInPutDlg& input = View().InputPage();
    for (bool geq : {false, true}) {
        SCOPED_TRACE(geq ? "input page GEQ" : "input page PEQ");
        input.SetEqLayout(geq);
        ExpectTextsFit(input);
    }
    SCOPED_TRACE("main view");
    ExpectTextsFit(View());
}

TEST_P(TextFitWalk, EveryDialog)
{
    // The trace lives inside the call, so a failure names the dialog being walked and no earlier
    // one.
    const auto walk = [](const char* name, QWidget& dialog) {
        SCOPED_TRACE(name);
        ExpectTextsFit(dialog);
    };
    {
        CCurSYSDlg dynamics;
        // The model is handed over before the dialog is initialised. Initialisation is called by
        // hand, as these dialogs are measured without being run modally.
        dynamics.m_pData = &Model();
        dynamics.OnInitDialog();
        walk("dynamics", dynamics);
    }
    {
        CAdv_Seting advanced;
        advanced.m_pData = &Model();
        advanced.OnInitDialog();
        walk("advanced", advanced);
    }
    {
        // This dialog does run modally, so the script has to be in place first: it receives the
        // open dialog and measures it from inside the modal call.
        ScriptedDialogs script([&](QDialog& report) { walk("report", report); });
        CDataViewDlg report(m_pDialogs);
        report.m_pData = &Model();
        report.DoModal();
    }
    for (int mode = 0; mode < 3; ++mode) {
        CProgramDlg presets(View(), mode, 1);
        presets.OnInitDialog();
        walk("machine presets", presets);
    }
    {
        CAll_Link_Dlg all;
        all.OnInitDialog();
        walk("link left and right", all);
        CCH_Link_Dlg pair;
        pair.OnInitDialog();
        walk("link a pair", pair);
    }
    {
        CWarnDlg notice;
        notice.SetMessage(QStringLiteral("x"));
        notice.OnInitDialog();
        walk("notice", notice);
    }
    CVersionDlg version("KRQV-TB1.00");
    walk("device version", version);
    CAboutDlg about;
    about.OnInitDialog();
    walk("about", about);
    CLockDataDlg monitor;
    monitor.OnInitDialog();
    walk("data monitor", monitor);
    CSaveDlg save;
    save.OnInitDialog();
    walk("preset name", save);
    // The port scan given here adds no port, so the result doesn't depend on the serial ports of
    // the machine running the test.
    CConnectDlg connect(nullptr, [](std::vector<SerialPortInfo>&, bool) { return std::string(); });
    walk("connection type", connect);
    CInMode_Dlg selector;
    selector.OnInitDialog();
    walk("input selector", selector);
    CCaptionView start;
    walk("start page", start);
    CReMap_Dlg remap;
    remap.OnInitDialog();
    walk("map reset question", remap);
    CSaveData_Dlg exit;
    exit.OnInitDialog();
    walk("exit question", exit);
    // The progress window belongs to the view and is measured as the running program holds it.
    walk("progress", *View().ProgressDlg());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitWalk, testing::Values("en", "zh"));

}  // namespace
