#pragma once
// A fresh model for each test, and a notifier that records what the model tells the view.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelNotify.h"
#include "model/ModelState.h"

class RecordingNotify : public IModelNotify {
public:
    void PostModelMessage(unsigned message, uintptr_t, intptr_t) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Messages.push_back(message);
        if (m_bActAsView && message == WM_PRESET_EDITED) g_bNameChanged = 1;
    }
    void ReportNameTooLong() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_nNameTooLong;
    }
    // Answer "Custom" the way the view does: show it and have the name sent.
    void ActAsView() { m_bActAsView = true; }
    size_t MessageCount() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Messages.size();
    }
    int NameTooLongCount() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nNameTooLong;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<unsigned> m_Messages;
    int m_nNameTooLong = 0;
    bool m_bActAsView = false;
};

class ModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_pModelNotifyWnd = &m_Notify;
        m_pModel = std::make_unique<CKTV_Data>();
    }
    void TearDown() override
    {
        m_pModel.reset();
        g_pModelNotifyWnd = nullptr;
    }
    CKTV_Data& Model() { return *m_pModel; }
    CKTV_OutData& Out(int i) { return *m_pModel->GetOutput(i); }

    RecordingNotify m_Notify;
    std::unique_ptr<CKTV_Data> m_pModel;
};
