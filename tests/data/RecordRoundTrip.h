#pragma once
// Helpers that send record lists through the file encoding.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "data/RecordFile.h"

// The list written in the layout of nVersion and read back (upgrades run).
template <class T>
cVector<T> ThroughVersion(cVector<T> list, int nVersion) {
    cVector<T> back;
    std::string error;
    EXPECT_TRUE(ParseRecordListFile(back, SerializeRecordListFile(list, nVersion), {}, &error)) << error;
    return back;
}

template <class T>
T ThroughVersion(const T& record, int nVersion) {
    cVector<T> back = ThroughVersion(cVector<T>{record}, nVersion);
    return back.empty() ? T() : back[0];
}

// The current layout reads back byte for byte, and every shorter file fails.
template <class T>
void ExpectRoundTripAndTruncationsFail(cVector<T>& list) {
    const std::vector<uint8_t> bytes = SerializeRecordListFile(list);
    cVector<T> back;
    std::string error;
    ASSERT_TRUE(ParseRecordListFile(back, bytes, {}, &error)) << error;
    EXPECT_EQ(SerializeRecordListFile(back), bytes);
    for (size_t length = 0; length < bytes.size(); ++length) {
        cVector<T> partial;
        EXPECT_FALSE(ParseRecordListFile(partial, std::span<const uint8_t>(bytes.data(), length))) << length;
    }
}
