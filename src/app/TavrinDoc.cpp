/*
 * Resets the document's title; the parameter model is left untouched.
 */
#include "app/TavrinDoc.h"

bool CTavrinDoc::OnNewDocument()
{
    m_strTitle.clear();
    return true;
}
