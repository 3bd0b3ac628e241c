#pragma once
// Hands finished 640 x 480 ARGB frames from the drawing thread to the main
// thread, which shows them. Only the newest frame matters: an older one that
// was never shown is simply replaced.
#include <cstdint>
#include <mutex>
#include <vector>

class cFrameMailbox {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void Submit(const uint32_t* argb);
    // Copies the newest frame into out when one arrived since the last call.
    bool TakeIfNew(std::vector<uint32_t>& out);
    // The newest frame, shown or not (for screenshots).
    bool CopyLatest(std::vector<uint32_t>& out);

private:
    std::mutex m_Mutex;
    std::vector<uint32_t> m_Frame;
    bool m_bNew = false;
};
