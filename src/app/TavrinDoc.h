#pragma once
// The document: it owns the parameter model. The model root is not in place yet, so the
// document hands out no model and the pages run without one.

#include <QString>

class CKTV_Data;

class CTavrinDoc {
public:
    bool OnNewDocument();
    CKTV_Data* GetModel() const { return nullptr; }
    QString Title() const { return m_strTitle; }

private:
    QString m_strTitle;
};
