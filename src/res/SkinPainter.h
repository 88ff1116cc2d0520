#pragma once
// How the console look sets a caption in its face: on one line, or, when a face taller than it
// is wide cannot hold that line, its words stacked, or else the line turned to run upwards.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

#include "res/CaptionLine.h"

struct SkinRecipe;

struct CaptionFit {
    enum Shape { OneLine, Stacked, Turned } shape;
    QStringList lines;  // one entry unless stacked
};

CaptionFit FitCaption(const QSizeF& box, const QString& text, const QFont& font);

// Where a button face draws its caption, and the cell height of its font.
QRectF ButtonCaptionBox(const SkinRecipe& recipe);
int ButtonCaptionHeight(const SkinRecipe& recipe);

// The captions of image id, drawn afresh in the language given, that do not fit their boxes.
std::vector<CaptionOverflow> OverflowingCaptions(int id, bool chinese);
