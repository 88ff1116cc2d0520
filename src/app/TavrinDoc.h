#pragma once
// The document: it owns the parameter model, built with the document after the start-up reset.

#include <QString>

#include "model/KTV_Data.h"

class CTavrinDoc {
public:
    bool OnNewDocument();
    CKTV_Data* GetModel() { return &m_Data; }
    QString Title() const { return m_strTitle; }

private:
    CKTV_Data m_Data;
    QString m_strTitle;
};
