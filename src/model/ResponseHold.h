#pragma once
// While it lives, the filters of a band set take their values without computing their responses;
// at its end each filter computes its response once. A block load sets five values per band, and
// each would otherwise compute the response again.

#include "model/KTVEQ.h"

class ResponseHold {
public:
    explicit ResponseHold(CKTVEQ& eq) : m_Eq(eq)
    {
        for (int i = 0; i < m_Eq.GetSize(); ++i) m_Eq.GetAt(i)->HoldResponse(true);
    }
    ~ResponseHold()
    {
        for (int i = 0; i < m_Eq.GetSize(); ++i) m_Eq.GetAt(i)->HoldResponse(false);
    }
    ResponseHold(const ResponseHold&) = delete;
    ResponseHold& operator=(const ResponseHold&) = delete;

private:
    CKTVEQ& m_Eq;
};
