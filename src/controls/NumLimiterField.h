#pragma once
// A numeric field pair as the limiter curve drives it: the curve's drag puts the threshold in
// through the spin (clamped to the field's range) and lights the field while it drags.

#include "controls/COM_EXT_LIMStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

class NumLimiterField : public ILimiterField {
public:
    NumLimiterField(CNumSpin& spin, CNumEdit& edit) : m_Spin(spin), m_Edit(edit) {}
    void SetPos(int value) override { m_Spin.SetPos(value); }
    void SetHighlight(bool highlight) override { m_Edit.SetHighlight(highlight); }

private:
    CNumSpin& m_Spin;
    CNumEdit& m_Edit;
};
