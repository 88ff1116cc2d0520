#pragma once
// The output page over a model of its own, as the view holds it: the language applied, every
// channel refreshed, shown and active (its fields commit as they lose the focus, which needs an
// active window).

#include <QApplication>

#include <memory>

#include "pages/OutputDlg.h"

class CKTV_Data;
class IViewActions;

inline std::unique_ptr<COutputDlg> OpenOutputPage(CKTV_Data& model, IViewActions* view = nullptr)
{
    auto page = std::make_unique<COutputDlg>();
    page->m_pView = view;
    page->AttachModel(&model);
    page->ApplyLanguage();
    page->RefreshAllChannels();
    page->show();
    QApplication::setActiveWindow(page.get());
    return page;
}
