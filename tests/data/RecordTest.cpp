// The record encoding itself, on a small record class made for the tests.
#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "data/RecordFile.h"

namespace {

// A minimal record with one int field and one string, used both as a list element and as a nested
// single record. Its defaults 7 and "child" show when a read left a value untouched.
class cTestChild : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int) override {
        T4_FIELD(decl, m_nValue);
        T4_STRING(decl, m_szText);
    }
    int32_t m_nValue = 7;
    std::string m_szText = "child";
};

// Version gates, every item width, an array field and each list encoding.
class cTestRecord : public cRecord {
public:
    // Plain fields are stored in declaration order, followed by all strings, as the byte test
    // below shows. The two fields gated on 500 are absent from older files, so what a file holds
    // depends on the version it was written in.
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override {
        T4_FIELD(decl, m_nA);
        if (nVersion >= 500) T4_FIELD(decl, m_nNew);
        T4_FIELD(decl, m_byB);
        T4_FIELD(decl, m_nC);
        T4_FIELD(decl, m_dD);
        T4_FIELD(decl, m_anE);
        T4_STRING(decl, m_szFirst);
        if (nVersion >= 500) T4_STRING(decl, m_szSecond);
    }
    // Sections follow the generic part in this order. m_aSpaced exists only from version 500 on,
    // so older files never carry it.
    void VisitSections(cSectionVisitor& v, int nVersion) override {
        v.Bytes("m_abBytes", m_abBytes);
        v.Int16s("m_anShorts", m_anShorts);
        v.Ints("m_anInts", m_anInts);
        v.Strings("m_aszTexts", m_aszTexts);
        v.Records("m_aChild", m_aChild);
        if (nVersion >= 500) v.RecordsWithSpacers("m_aSpaced", m_aSpaced);
        v.Record("m_Single", m_Single);
    }
    // A file older than 500 has no m_nNew. It is set to -1 here instead of keeping its default of
    // 2, which lets the tests tell an upgraded record apart from a default one.
    void AfterRead(int nReadVersion) override {
        if (nReadVersion < 500) m_nNew = -1;
    }

    int32_t m_nA = 1;
    int32_t m_nNew = 2;
    uint8_t m_byB = 3;
    int16_t m_nC = -4;
    double m_dD = 0.1;
    int32_t m_anE[3] = {5, 6, 7};
    std::string m_szFirst = "first";
    std::string m_szSecond = "second";
    cVector<uint8_t> m_abBytes{1, 2};
    cVector<int16_t> m_anShorts{-1};
    cVector<int32_t> m_anInts{10, 20, 30};
    cVector<std::string> m_aszTexts{"x", ""};
    cVector<cTestChild> m_aChild = cVector<cTestChild>(2);
    cVector<cTestChild> m_aSpaced = cVector<cTestChild>(1);
    cTestChild m_Single;
};

// Returns the record even when parsing failed; ok and error are filled only when the caller passes
// them.
cTestRecord Parsed(const std::vector<uint8_t>& bytes, bool* ok = nullptr, std::string* error = nullptr) {
    cTestRecord record;
    bool result = ParseRecordFile(record, bytes, {}, error);
    if (ok) *ok = result;
    return record;
}

}  // namespace

TEST(RecordEncoding, EmptyStringIsLengthOneAndNothingElse) {
    cRecordWriter out;
    out.WriteString("");
    // An empty string is stored as a length word of 1 with no bytes after it. "ab" takes 4 + 3
    // bytes, because its length counts a terminating zero that is written.
    EXPECT_EQ(out.Bytes().Bytes(), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00}));
    out.WriteString("ab");
    EXPECT_EQ(out.Bytes().Size(), 4u + 4u + 3u);
}

TEST(RecordEncoding, FieldCountCountsDeclarationsNotItems) {
    // m_anE is one declaration of three items.
    cTestRecord record;
    std::vector<uint8_t> bytes = SerializeRecordFile(record);
    // The header begins with the same leading word that any default serialization writes, then the
    // count 6: m_anE counts once despite holding three items. Each value is stored at its own
    // width, with -4 as 0xFFFC in 16 bits. The string count 2 and the strings come last. Only this
    // prefix is compared, because the sections follow it.
    auto expected = cByteBuilder()
                        .U32(698)
                        .U32(6)  // fields
                        .S32(1).S32(2).U8(3).U16(0xFFFC)
                        .Raw({0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F})  // 0.1
                        .Ints({5, 6, 7})
                        .U32(2).Str("first").Str("second")
                        .Bytes();
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
}

TEST(RecordEncoding, CurrentVersionRoundTripsByteForByte) {
    cTestRecord record;
    record.m_aChild[1].m_szText = std::string(100000, 'q');  // far beyond any fixed buffer
    // A byte above 0x7F must survive the round trip unchanged.
    record.m_aszTexts.push_back("\x82\xa0");
    std::vector<uint8_t> bytes = SerializeRecordFile(record);
    bool ok = false;
    cTestRecord back = Parsed(bytes, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.m_aChild[1].m_szText.size(), 100000u);
    EXPECT_EQ(SerializeRecordFile(back), bytes);
}

TEST(RecordEncoding, OlderVersionKeepsDefaultsAndIsWrittenInTheCurrentLayout) {
    cTestRecord old;
    old.m_nA = 42;
    // Version 400 does not write m_aSpaced, so these three elements are never stored, and the read
    // keeps the default size of 1.
    old.m_aSpaced.resize(3);  // not in version 400 files: must not be read
    std::vector<uint8_t> bytes = SerializeRecordFile(old, 400);
    bool ok = false;
    cTestRecord back = Parsed(bytes, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.m_nA, 42);
    EXPECT_EQ(back.m_nNew, -1);  // upgrade step
    EXPECT_EQ(back.m_szSecond, "second");
    EXPECT_EQ(back.m_aSpaced.size(), 1u);
    cTestRecord current;
    current.m_nA = 42;
    current.m_nNew = -1;
    // Once read from a 400 file, the record is rewritten in the current layout, giving the same
    // bytes as a fresh record with those values.
    EXPECT_EQ(SerializeRecordFile(back), SerializeRecordFile(current));
}

TEST(RecordEncoding, FewerStoredFieldsThanDeclaredReadsUpToTheStoredCount) {
    // The stored field count of 1 covers m_nA only. The later fields keep their defaults, and
    // m_nNew stays 2 because the stored version is not below 500. The first row of zeros is the
    // six section counts; m_Single is then stored with zero fields and zero strings.
    auto bytes = cByteBuilder().U32(698).U32(1).S32(99).U32(0)  // generic part: m_nA only
                     .U32(0).U32(0).U32(0).U32(0).U32(0).U32(0)  // empty lists
                     .U32(0).U32(0)                              // m_Single: nothing stored
                     .Bytes();
    bool ok = false;
    cTestRecord back = Parsed(bytes, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.m_nA, 99);
    EXPECT_EQ(back.m_nNew, 2);
    EXPECT_EQ(back.m_szFirst, "first");
    // A stored list count of 0 empties the list, unlike a missing field, which keeps its default.
    EXPECT_TRUE(back.m_aChild.empty());
    EXPECT_EQ(back.m_Single.m_nValue, 7);
}

TEST(RecordEncoding, StringsLoseCarriageReturnsAndTextAfterAZero) {
    cTestChild child;
    // One string of stored length 6: its carriage return is dropped, giving "a\nb".
    auto bytes = cByteBuilder().U32(698).U32(0).U32(1).U32(6).Raw({'a', '\r', '\n', 'b', 0, 0}).Bytes();
    ASSERT_TRUE(ParseRecordFile(child, bytes));
    EXPECT_EQ(child.m_szText, "a\nb");

    // Reading stops at the first zero, so the "c" stored after it is lost.
    bytes = cByteBuilder().U32(698).U32(0).U32(1).U32(5).Raw({'a', 'b', 0, 'c', 0}).Bytes();
    ASSERT_TRUE(ParseRecordFile(child, bytes));
    EXPECT_EQ(child.m_szText, "ab");

    // The data tool keeps the bytes as stored.
    bytes = cByteBuilder().U32(698).U32(0).U32(1).U32(3).Raw({'\r', '\n', 0}).Bytes();
    ASSERT_TRUE(ParseRecordFile(child, bytes, cReadOptions{.bStripCR = false}));
    EXPECT_EQ(child.m_szText, "\r\n");
}

TEST(RecordEncoding, ListsTakeTheStoredCountNewElementsFromDefaults) {
    cVector<cTestChild> list(1);
    list[0].m_nValue = 100;
    // Count 3. Element 0 stores no fields, so it keeps its earlier value of 100. Element 1 is new:
    // it gets value 8 but the default text, because it stores no strings. Element 2 stores "z".
    auto bytes = cByteBuilder().U32(698).U32(3)
                     .U32(0).U32(0)                    // element 0 keeps what it had
                     .U32(1).S32(8).U32(0)             // element 1: default text
                     .U32(1).S32(9).U32(1).Str("z")
                     .Bytes();
    ASSERT_TRUE(ParseRecordListFile(list, bytes));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_nValue, 100);
    EXPECT_EQ(list[1].m_szText, "child");
    EXPECT_EQ(list[2].m_szText, "z");

    bytes = cByteBuilder().U32(698).U32(0).Bytes();
    ASSERT_TRUE(ParseRecordListFile(list, bytes));
    EXPECT_TRUE(list.empty());
}

TEST(RecordEncoding, SpacersAreSkippedOnReadAndWrittenAsZero) {
    cTestRecord record;
    record.m_aSpaced[0].m_nValue = 0x55;
    std::vector<uint8_t> bytes = SerializeRecordFile(record);
    // Find the spaced list: count 1, spacer 0, then the child's field count 1.
    auto needle = cByteBuilder().U32(1).U32(0).U32(1).S32(0x55).Bytes();
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()), bytes.end());
}

// Every way a file can lie about its sizes fails the read; none crashes or
// allocates from the stored count.
TEST(RecordEncoding, DamagedFilesFailCleanly) {
    cTestRecord record;
    const std::vector<uint8_t> good = SerializeRecordFile(record);
    // Every strict prefix of a good file must fail the read.
    for (size_t length = 0; length < good.size(); ++length) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
        bool ok = true;
        Parsed(cut, &ok);
        EXPECT_FALSE(ok) << "truncated at " << length;
    }

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Each case must fail with an error containing the given text. A field or string count above
    // what the record declares fails on "declares". A string length of 0 is rejected because even
    // an empty string stores 1. Stored lengths and list counts larger than the bytes remaining
    // fail on "bytes left".
    const std::vector<Case> cases = {
        {"huge field count", cByteBuilder().U32(698).U32(0xFFFFFFFF).Bytes(), "declares"},
        {"too many strings", cByteBuilder().U32(698).U32(0).U32(3).Bytes(), "declares"},
        {"string length 0", cByteBuilder().U32(698).U32(0).U32(1).U32(0).Bytes(), "length 0"},
        {"string beyond the end", cByteBuilder().U32(698).U32(0).U32(1).U32(0x7FFFFFFF).Raw({'a', 0}).Bytes(),
         "bytes left"},
        {"huge list count", cByteBuilder().U32(698).U32(0).U32(0).U32(0xFFFFFFF0).Bytes(), "bytes left"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        std::string error;
        Parsed(c.bytes, &ok, &error);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(RecordEncoding, HugeRecordListCountFailsBeforeAllocating) {
    cVector<cTestChild> list;
    // Only 8 bytes follow a count of 0x40000000. The read must fail on the remaining size and
    // leave the list empty instead of resizing it first.
    auto bytes = cByteBuilder().U32(698).U32(0x40000000).U32(0).U32(0).Bytes();
    std::string error;
    EXPECT_FALSE(ParseRecordListFile(list, bytes, {}, &error));
    EXPECT_TRUE(list.empty());
    EXPECT_NE(error.find("bytes left"), std::string::npos);
}

TEST(RecordEncoding, AnEmptyPathFailsTheOpen) {
    cTestChild child;
    // An empty path and a path that does not exist both report Missing.
    EXPECT_EQ(LoadRecordFile(child, ""), eLoadResult::Missing);
    EXPECT_EQ(LoadRecordFile(child, "no such file.dat"), eLoadResult::Missing);
}
