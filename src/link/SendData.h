#pragma once
// One finished frame for the device with the bookkeeping the transports, the reply parser and the
// progress display need.

#include <cstdint>
#include <memory>

// The part a device-settings write plays in a transfer that mutes the master around its frames;
// the view looks for these in the queue when the link is lost. The link does not read it.
enum class MasterRole : uint8_t { None, Off, Restore };

class CSendData {
public:
    CSendData() = default;
    CSendData(const CSendData&) = delete;
    CSendData& operator=(const CSendData&) = delete;

    void SetData(std::unique_ptr<uint8_t[]> buffer) { m_pData = std::move(buffer); }
    const uint8_t* GetData() const { return m_pData.get(); }

    void SetLength(int length) { m_nLength = length; }
    int GetLength() const { return m_nLength; }
    void SetAttempts(int attempts) { m_nAttempts = attempts; }
    int GetAttempts() const { return m_nAttempts; }
    void SetMore(int more) { m_nMore = more; }
    int GetMore() const { return m_nMore; }
    void SetInBatch(int inBatch) { m_nInBatch = inBatch; }
    int GetInBatch() const { return m_nInBatch; }
    void SetSequence(int sequence) { m_nSequence = sequence; }
    int GetSequence() const { return m_nSequence; }
    void SetLastOfRead(int last) { m_nLastOfRead = last; }
    void SetLastOfWrite(int last) { m_nLastOfWrite = last; }
    int GetSendOffset() const { return m_nSendOffset; }
    void SetCommandCode(int code) { m_nCommandCode = code; }
    int GetCommandCode() const { return m_nCommandCode; }
    void SetEndsTransfer(int ends) { m_nEndsTransfer = ends; }
    int GetEndsTransfer() const { return m_nEndsTransfer; }
    void SetLongOperation(int isLong) { m_nLongOperation = isLong; }
    int GetLongOperation() const { return m_nLongOperation; }
    void SetRejected(int rejected) { m_nRejected = rejected; }
    int GetRejected() const { return m_nRejected; }
    void SetMasterRole(MasterRole role) { m_MasterRole = role; }
    MasterRole GetMasterRole() const { return m_MasterRole; }

    // The last-of-batch flags count once a link type is set, or once the whole frame has gone out.
    int GetLastOfRead() const;
    int GetLastOfWrite() const;

    // Puts the next up to 64 bytes of the frame into bytes 1..64 of g_HidOutReport (the rest of
    // the report zero) and advances the send offset; false when the whole frame has been sent.
    bool NextReportChunk();
    void Rewind() { m_nSendOffset = 0; }
    void AdvanceSendOffset(int bytes) { m_nSendOffset += bytes; }

private:
    std::unique_ptr<uint8_t[]> m_pData;
    int m_nLength = 0;
    int m_nAttempts = 0;
    int m_nMore = 1;
    int m_nInBatch = 0;
    int m_nSequence = 0;
    int m_nLastOfRead = 0;
    int m_nLastOfWrite = 0;
    int m_nSendOffset = 0;
    int m_nCommandCode = 0;  // 0, a firmware opcode 0x36..0x3C, or 255 for the boot entry
    int m_nEndsTransfer = 0;
    int m_nLongOperation = 0;
    int m_nRejected = 0;
    MasterRole m_MasterRole = MasterRole::None;
};
