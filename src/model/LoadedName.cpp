#include "model/LoadedName.h"

#include <algorithm>

#include "model/NameFields.h"

void LoadedName::Keep(const uint8_t* field, const std::string& text)
{
    std::copy(field, field + kSize, m_Bytes.begin());
    m_Text = text;
}

bool LoadedName::Write(uint8_t* field, const std::string& name) const
{
    // Before any load the kept text is empty and its bytes zero, which is what an empty name writes.
    if (name == m_Text) {
        std::copy(m_Bytes.begin(), m_Bytes.end(), field);
        return true;
    }
    return WriteNameField(field, name, kSize);
}
