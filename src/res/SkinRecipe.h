#pragma once
// One image id's recipe: its size, what it shows, which state of its control it draws, and the
// language of its caption.

#include <QColor>
#include <QSize>
#include <QString>

#include "model/ProgramResources.h"

enum class SkinKind {
    Background,  // a page or window background
    Button,  // a push button face with an optional caption or glyph
    NameBox,  // a text field face with a label area on the left
    Picture,  // a caption on the page's background
    Panel,  // a panel on a page, its caption in a title strip
    Radio,  // a round mode switch; its pressed face is also its checked one
    Emblem,  // the program's emblem: a dark tile with equaliser bars and the name
    StepBar,  // the step overlay of a delay field (res/NumFieldSkins.cpp)
    DropField,  // a drop-down button's face: a sunken field with a triangle on the right
    Lamp,  // a small toggle with a lamp: lit when Checked, lit under the mouse when Pressed
    SliderChannel,  // a slider's groove along its longer side (res/SliderSkins.cpp)
    SliderThumb,  // a slider's fader cap; pressed is the active thumb, disabled the grey one
    LevelDelayPage,  // the level and delay page's background (res/LevelDelaySkins.cpp)
};

enum class SkinState { Normal, Hover, Pressed, Checked, Disabled };

enum class SkinGlyph { None, Minimise, Close, Globe, Menu, Link, Scale };

enum class SkinLanguage {
    Any,  // the caption follows the present language
    English,
    Chinese,
};

class QPainter;
struct SkinRecipe;
// A window's own drawing of an image that no kind describes (a page's art); it paints the whole
// image from the recipe and its caption in the language drawn.
using SkinPaint = void (*)(QPainter& p, const SkinRecipe& recipe, const QString& caption);

struct SkinRecipe {
    int id;
    QSize size;
    SkinKind kind;
    SkinState state;
    SkinLanguage language;
    TextPair caption;  // {nullptr, nullptr}: none
    SkinGlyph glyph;
    QColor accent;  // invalid: the console's cyan
    SkinPaint paint = nullptr;  // set: draws the image in place of the kind's drawing
};
