/*
 * Maps a font number to a font name, built once from a table of UTF-8 literals passed through
 * SjisText. FontName fills a static vector on its first call and returns references into it, so
 * the strings live until the program ends.
 */
#include "data/FontNames.h"

#include <array>
#include <vector>

#include "data/SjisText.h"

namespace {

// The table has 123 slots; the names known are these 105, the last one
// empty, and the slots after them are empty as well.
constexpr std::array<const char*, kFontNameCount> kFontNamesUtf8 = {
    "System", "Terminal", "FixedSys", "Roman", "Script", "Modern", "Small Fonts", "MS Serif", "WST_Czec",
    "WST_Engl", "WST_Fren", "WST_Germ", "WST_Ital", "WST_Span", "WST_Swed", "Courier", "MS Sans Serif",
    "Marlett", "Arial", "Arial CE", "Arial CYR", "Arial Greek", "Arial TUR", "Arial Baltic", "Courier New",
    "Courier New CE", "Courier New CYR", "Courier New Greek", "Courier New TUR", "Courier New Baltic",
    "Lucida Console", "Lucida Sans Unicode", "Times New Roman", "Times New Roman CE", "Times New Roman CYR",
    "Times New Roman Greek", "Times New Roman TUR", "Times New Roman Baltic", "Wingdings", "Symbol", "Verdana",
    "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Franklin Gothic Medium", "Palatino Linotype",
    "Tahoma", "Trebuchet MS", "Webdings", "Estrangelo Edessa", "Gautami", "Latha", "Mangal", "MV Boli",
    "Raavi", "Shruti", "Tunga", "Sylfaen", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "MS UI Gothic", "ＭＳ 明朝",
    "ＭＳ Ｐ明朝", "Microsoft Sans Serif", "Gulim", "GulimChe", "Dotum", "DotumChe", "Batang", "BatangChe",
    "Gungsuh", "GungsuhChe", "SimSun", "NSimSun", "SimSun-PUA", "SimHei", "MingLiU", "PMingLiU",
    "Arial Narrow", "Book Antiqua", "Bookman Old Style", "Century", "HG丸ｺﾞｼｯｸM-PRO", "HG創英角ｺﾞｼｯｸUB",
    "HGP創英角ｺﾞｼｯｸUB", "HGS創英角ｺﾞｼｯｸUB", "HG創英角ﾎﾟｯﾌﾟ体", "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体",
    "HG正楷書体-PRO", "InMusicSym", "Kartika", "HG明朝B", "HGP明朝B", "HGS明朝B", "HG明朝E", "HGP明朝E",
    "HGS明朝E", "HG創英ﾌﾟﾚｾﾞﾝｽEB", "HGP創英ﾌﾟﾚｾﾞﾝｽEB", "HGS創英ﾌﾟﾚｾﾞﾝｽEB", "OCRB", "Sydnie", "",
};

}  // namespace

const std::string& FontName(int nFontNo) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> sjis;
        // Slots left out of the initializer are null pointers and become empty strings here, so
        // every slot has an entry and indexing needs no null check.
        for (const char* name : kFontNamesUtf8) sjis.push_back(name ? SjisText(name) : std::string());
        return sjis;
    }();
    // A reference is returned, so numbers outside the table, such as -1 or kFontNameCount, get
    // this static empty string rather than a temporary.
    static const std::string none;
    if (nFontNo < 0 || nFontNo >= kFontNameCount) return none;
    return names[static_cast<size_t>(nFontNo)];
}
