/*
 * Describes how the System data and its nested records are laid out in the file, and brings older
 * files up to the current shape. RegisterFields declares the scalar fields in file order and
 * VisitSections the lists, both gated by the file's version. After reading, AfterRead gives every
 * value an older version lacked its current default, version by version. One static instance built
 * by the DefaultsTag constructor holds the new-project defaults. The public constructor copies it,
 * so sections an old file lacks keep them, and AfterRead takes missing list entries from it.
 */
#include "data/SystemData.h"

#include <algorithm>

#include "data/FontNames.h"
#include "data/SjisText.h"

void cMenuEntry::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_bEnabled);
    T4_STRING(decl, m_szText);
}

void cStatusItem::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_bShow);
    T4_FIELD(decl, m_nOption1);
    T4_FIELD(decl, m_nOption2);
    // m_nOption3 is stored from version 204 and both threshold fields from 587.
    if (nVersion >= 204) T4_FIELD(decl, m_nOption3);
    if (nVersion >= 587) {
        T4_FIELD(decl, m_nOption4);
        T4_FIELD(decl, m_nOption5);
    }
    T4_STRING(decl, m_szLabel);
}

void cStatusItem::AfterRead(int nReadVersion) {
    // Files before 204 lack the field, so it is set to 1 instead of keeping whatever value it had.
    if (nReadVersion < 204) m_nOption3 = 1;
}

void cModeRule::RegisterFields(cFieldDeclarations& decl, int) { T4_FIELD(decl, m_bRanking); }

// The ranking switches are stored as a byte section, not as fields.
void cModeRule::VisitSections(cSectionVisitor& visitor, int) { visitor.Bytes("m_abRule", m_abRule); }

void cIniEntry::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nValue);
    T4_FIELD(decl, m_nType);
    T4_STRING(decl, m_szKey);
    T4_STRING(decl, m_szText);
}

// ---------------------------------------------------------------------------

namespace {

// Exactly kSystemMessageCount texts, indexed by message number; AfterRead's inserts at 14 to 16,
// 22 and 23 take their text from these positions.
constexpr const char* kMessagesUtf8[kSystemMessageCount] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間", "クリア時間", "残りHP",
    "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる", "オートセーブＯＮ",
    "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！", "タイトルへ戻る", "やっぱりやめる",
    "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る", "Vキーでジャンルの切り替え",
    "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録",
};

cVector<cMenuEntry> MenuOf(std::initializer_list<const char*> texts) {
    cVector<cMenuEntry> menu;
    // Every default menu entry starts enabled.
    for (const char* text : texts) menu.emplace_back(1, SjisText(text));
    return menu;
}

// Inserts value at index into a list kept at `size` entries: the list is
// first brought to that size (new entries from padding), the entries from
// index on move up one place, and the last one falls off.
template <class T>
void InsertKeepingSize(cVector<T>& list, size_t index, T value, size_t size, const cVector<T>& padding) {
    std::vector<T>& items = list.Items();
    while (items.size() < size) {
        size_t i = items.size();
        items.push_back(i < padding.size() ? padding.Items()[i] : T{});
    }
    // A list longer than size is cut to size here.
    items.resize(size);
    // An index at or past the end inserts nothing, but the list still ends padded or cut to size.
    if (index >= size) return;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    // Example: three entries, size 4, index 1: padding adds entry 3, the insert makes five, and
    // the old entry 3 is dropped again.
    items.resize(size);
}

// Brings a list to `size` entries, new ones taken from the defaults.
template <class T>
void PadFromDefaults(cVector<T>& list, size_t size, const cVector<T>& defaults) {
    std::vector<T>& items = list.Items();
    // Unlike InsertKeepingSize, existing entries keep their places; the list is only cut or
    // extended at the end.
    if (items.size() > size) items.resize(size);
    while (items.size() < size) {
        size_t i = items.size();
        items.push_back(i < defaults.size() ? defaults.Items()[i] : T{});
    }
}

}  // namespace

cSystemData::cSystemData(DefaultsTag) {
    // One switch per carry group, kCarryGroupCount of them.
    m_abCarrySwitch = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
    const char* labels[] = {"スコア", "スコア", "HP", "SP", "人"};
    const int32_t widths[] = {4, 3, 0, 0, 2};
    // Five status items, one per label; only the two score items and the last get a nonzero number
    // width.
    for (int i = 0; i < 5; ++i) {
        cStatusItem& item = m_aStatusItem.emplace_back();
        item.m_nOption2 = widths[i];
        item.m_szLabel = SjisText(labels[i]);
    }
    m_anModeLives = {5, 5, 5, 99};
    m_anModeInfinite = {1, 1, 1, 1};
    // One rule per play mode, indexed by ePlayMode; only replay differs, with no ranking and every
    // ranking switch off.
    m_aModeRule.resize(4);
    m_aModeRule[PLAYMODE_REPLAY].m_bRanking = 0;
    m_aModeRule[PLAYMODE_REPLAY].m_abRule = {0, 0, 0, 0, 0};
    for (const char* text : kMessagesUtf8) m_aszMessage.push_back(SjisText(text));
    // System sound names start empty, kSystemSoundCount of them.
    m_aszSystemSound.resize(kSystemSoundCount);
    m_anSceneBgm = {0, 0, 0, 0};
    m_abSceneBgmLoop = {1, 1, 1, 1};
    m_aTitleMenu = MenuOf({"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"});
    m_aWorldMenu = MenuOf({"セーブ", "オートセーブ", "もどる", "タイトルへ"});
    m_aOptionMenu = MenuOf({"", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"});
    for (const char* text :
         {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）", "自動登録（登録名固定）"})
        m_aszRankingMode.push_back(SjisText(text));
    // Ten entries in slot order. cSystemIni maps slots 0 to 7 and 9 to its integer settings and
    // reads FreeStage, the only entry of type 1, as text. AfterRead inserts missing keys at these
    // same positions.
    m_aIniEntry = {{"Direct3D", 2, 0},      {"WindowMode", 0, 0},      {"Bpp", 0, 0},
                   {"VSync", 2, 0},         {"D3D_FontCache", 0, 0},   {"DD_FontCache", 1, 0},
                   {"DD_VideoStretch", 0, 0}, {"ShowFps", 1, 0},       {"FreeStage", 0, 1},
                   {"English", 0, 0}};
}

// A function-local static, built once at its first use; the DefaultsTag constructor does not call
// Defaults, so that first use does not recurse.
const cSystemData& cSystemData::Defaults() {
    // Built once: the default texts go through the code-page conversion.
    static const cSystemData defaults{DefaultsTag{}};
    return defaults;
}

// Every new System data, including the one a load reads into, starts as a copy of the shared
// defaults.
cSystemData::cSystemData() : cSystemData(Defaults()) {}

// Declaration order is the file order, so a new field goes at its place in the file, not its place
// among the members. Each version test names the version that first stored the field.
void cSystemData::RegisterFields(cFieldDeclarations& decl, int v) {
    if (v >= 185) T4_FIELD(decl, m_bExtraLifeOn);
    T4_FIELD(decl, m_nExtraLifeScore);
    T4_FIELD(decl, m_nSetting03);
    T4_FIELD(decl, m_bFontFlag);
    if (v >= 205) T4_FIELD(decl, m_nFontNo);
    if (v >= 170) T4_FIELD(decl, m_nFontOption2);
    if (v >= 113) T4_FIELD(decl, m_bTestFlowsOn);
    if (v >= 184) T4_FIELD(decl, m_bReplaySaveOn);
    if (v >= 157) T4_FIELD(decl, m_bTitleMenuImage);
    T4_FIELD(decl, m_bCarryLives);
    if (v >= 191) {
        T4_FIELD(decl, m_bRetryMenu);
        T4_FIELD(decl, m_bShowLivesOnMap);
    }
    T4_FIELD(decl, m_nStageCount);
    T4_FIELD(decl, m_bStageCountOn);
    if (v >= 167) {
        T4_FIELD(decl, m_bShowScoreOnMap);
        T4_FIELD(decl, m_bShowTotalScore);
    }
    // The keep-variables and pause-retry flags are interleaved with other fields in the file, so
    // they are declared one element at a time.
    if (v >= 188) decl.Field("m_abKeepVars[0]", m_abKeepVars[0]);
    if (v >= 224) decl.Field("m_abPauseRetry[0]", m_abPauseRetry[0]);
    if (v >= 167) {
        T4_FIELD(decl, m_bChallengeShowScore);
        T4_FIELD(decl, m_bChallengeShowTotal);
    }
    if (v >= 188) decl.Field("m_abKeepVars[1]", m_abKeepVars[1]);
    if (v >= 224) decl.Field("m_abPauseRetry[1]", m_abPauseRetry[1]);
    if (v >= 188) decl.Field("m_abKeepVars[2]", m_abKeepVars[2]);
    if (v >= 192) decl.Field("m_abKeepVars[3]", m_abKeepVars[3]);
    if (v >= 187) {
        T4_FIELD(decl, m_nImageColorMode);
        T4_FIELD(decl, m_byTransR);
        T4_FIELD(decl, m_byTransG);
        T4_FIELD(decl, m_byTransB);
    }
    // Read only from 221 to 259 so that files of those versions stay aligned.
    if (v >= 221 && v <= 259) T4_FIELD(decl, m_nDiscarded);
    if (v >= 214) T4_FIELD(decl, m_nSetting29);
    if (v >= 261) T4_FIELD(decl, m_bResizeCentred);
    if (v >= 272) T4_FIELD(decl, m_bKeepDefeated);
    if (v >= 287) T4_FIELD(decl, m_bInvincibleTint);
    // File order is not version order: the palette step of 515 precedes the flag of 289, and the
    // screen colours of 670 follow fields from 677 to 697.
    if (v >= 515) T4_FIELD(decl, m_nPaletteAnimStep);
    if (v >= 289) T4_FIELD(decl, m_bPaletteAnim);
    if (v >= 525) T4_FIELD(decl, m_bTriggerOncePerFrame);
    if (v >= 555) T4_FIELD(decl, m_nSetting36);
    if (v >= 637) T4_FIELD(decl, m_nSetting37);
    if (v >= 669) T4_FIELD(decl, m_nSetting38);
    if (v >= 677) T4_FIELD(decl, m_bLandWhileRising);
    if (v >= 695) T4_FIELD(decl, m_bKeepNegativeTime);
    if (v >= 696) T4_FIELD(decl, m_nSetting41);
    if (v >= 697) T4_FIELD(decl, m_bEarlyStartTrigger);
    if (v >= 670) {
        T4_FIELD(decl, m_nScreenColorD3D);
        T4_FIELD(decl, m_nScreenColorDD);
    }
    T4_STRING(decl, m_szTitle);
}

void cSystemData::VisitSections(cSectionVisitor& visitor, int v) {
    visitor.Bytes("m_abCarrySwitch", m_abCarrySwitch);
    // Section tests use ">", so each names the last version without the section; AfterRead's
    // matching tests use "<" with the next number, for example > 500 here and < 501 there.
    if (v > 500) visitor.Bytes("m_abSwitch2", m_abSwitch2);
    visitor.Records("m_aStatusItem", m_aStatusItem);
    visitor.Ints("m_anModeLives", m_anModeLives);
    if (v > 190) visitor.Ints("m_anModeInfinite", m_anModeInfinite);
    if (v > 185) visitor.Records("m_aModeRule", m_aModeRule);
    visitor.Strings("m_aszMessage", m_aszMessage);
    visitor.Strings("m_aszSystemSound", m_aszSystemSound);
    visitor.Ints("m_anSceneBgm", m_anSceneBgm);
    if (v > 201) visitor.Bytes("m_abSceneBgmLoop", m_abSceneBgmLoop);
    visitor.Records("m_aTitleMenu", m_aTitleMenu);
    visitor.Records("m_aWorldMenu", m_aWorldMenu);
    visitor.Records("m_aOptionMenu", m_aOptionMenu);
    // Files up to 673 keep the default ranking mode texts, and AfterRead does not touch them.
    if (v > 673) visitor.Strings("m_aszRankingMode", m_aszRankingMode);
    visitor.Records("m_aIniEntry", m_aIniEntry);
}

// Each step brings a file from before one version up to it. Steps run in rising version order, so
// later inserts work on lists an earlier step already reshaped, and a very old file passes through
// every step.
void cSystemData::AfterRead(int v) {
    // The defaults supply both the missing values and the entries inserted into lists.
    const cSystemData& def = Defaults();
    if (v < 113) m_bTestFlowsOn = 0;
    if (v < 157) m_bTitleMenuImage = 0;
    // Before 167 these four display flags are all on.
    if (v < 167) m_bShowScoreOnMap = m_bShowTotalScore = m_bChallengeShowScore = m_bChallengeShowTotal = 1;
    if (v < 168) {
        std::vector<uint8_t>& s1 = m_abCarrySwitch.Items();
        // The list is first made kCarryGroupCount long so that the shift below can write index 24.
        s1.resize(kCarryGroupCount);
        // Entries 16 to 23 move up one, from the top down so none is overwritten before it is
        // copied, and 16 then becomes 1; for example, the old value at 23 ends at 24.
        for (int i = 23; i >= 16; --i) s1[static_cast<size_t>(i) + 1] = s1[static_cast<size_t>(i)];
        s1[16] = 1;
    }
    if (v < 169) {
        // The auto-save item enters the world menu at 1, and the menu keeps four entries.
        InsertKeepingSize(m_aWorldMenu, 1, cMenuEntry(1, def.m_aWorldMenu[1].m_szText), 4, def.m_aWorldMenu);
        // Messages 14 to 16 (the auto-save texts) came in here.
        for (size_t i = 14; i <= 16; ++i)
            InsertKeepingSize(m_aszMessage, i, def.m_aszMessage[static_cast<long long>(i)], kSystemMessageCount,
                              def.m_aszMessage);
    }
    if (v < 170) m_nFontOption2 = 0;
    if (v < 181) {
        // Every mode rule gets five switches, with the last two off.
        for (cModeRule& rule : m_aModeRule) {
            rule.m_abRule.resize(5);
            rule.m_abRule[3] = rule.m_abRule[4] = 0;
        }
    }
    if (v < 184) m_bReplaySaveOn = 1;
    if (v < 185) m_bExtraLifeOn = 1;
    if (v < 187) {
        m_nImageColorMode = 0;
        m_byTransR = 0;
        // Older files get colour mode 0 and this fixed transparent colour.
        m_byTransG = 177;
        m_byTransB = 0;
    }
    // Only the first three keep-variables flags are turned on here; the replay flag follows at
    // 192.
    if (v < 188) m_abKeepVars[0] = m_abKeepVars[1] = m_abKeepVars[2] = 1;
    if (v < 191) m_anModeInfinite = {0, 0, 0, 0};
    if (v < 192) m_abKeepVars[3] = 1;
    if (v < 193) {
        // Padding to the full count first gives index 22 an entry to overwrite.
        PadFromDefaults(m_aszMessage, kSystemMessageCount, def.m_aszMessage);
        m_aszMessage[22] = def.m_aszMessage[22];
        // The default message 23 is inserted, shifting the later ones up and dropping the last.
        InsertKeepingSize(m_aszMessage, 23, def.m_aszMessage[23], kSystemMessageCount, def.m_aszMessage);
    }
    // Files before 201 get a carry switch at 14. Files before 210 also get one at 9 below, after
    // this one, so this switch ends at 15 in the result.
    if (v < 201) InsertKeepingSize(m_abCarrySwitch, 14, def.m_abCarrySwitch[14], kCarryGroupCount, def.m_abCarrySwitch);
    if (v < 202) m_abSceneBgmLoop = {1, 1, 1, 1};
    if (v < 205) m_nFontNo = kDefaultFontNo;
    if (v < 210) InsertKeepingSize(m_abCarrySwitch, 9, def.m_abCarrySwitch[9], kCarryGroupCount, def.m_abCarrySwitch);
    if (v < 214) m_nSetting29 = 1;
    if (v < 224) m_abPauseRetry[0] = m_abPauseRetry[1] = 0;
    if (v < 261) m_bResizeCentred = 1;
    if (v < 272) m_bKeepDefeated = 0;
    if (v < 672) {
        // The start-up settings grew over several versions (the last one
        // added "English"); every current key missing takes its place.
        for (size_t i = 0; i < def.m_aIniEntry.size(); ++i) {
            const cIniEntry& want = def.m_aIniEntry.Items()[i];
            auto& items = m_aIniEntry.Items();
            // Keys are matched by name, so an entry already present, even at another index, is
            // left alone.
            bool present = std::any_of(items.begin(), items.end(),
                                       [&](const cIniEntry& e) { return e.m_szKey == want.m_szKey; });
            // Each missing key goes to its default index, or to the end when the list is shorter;
            // for example, a nine-entry list without English gets it appended at index 9.
            if (!present) items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(i, items.size())), want);
        }
    }
    if (v < 287) m_bInvincibleTint = 0;
    // Runs after the 187 step, which may have set the colour mode to 0; the animation is on only
    // in that mode.
    if (v < 289) m_bPaletteAnim = m_nImageColorMode == 0 ? 1 : 0;
    // The second switch section, absent before 501, starts as a fresh list of kCarryGroupCount
    // entries.
    if (v < 501) m_abSwitch2 = cVector<uint8_t>(kCarryGroupCount);
    if (v < 515) m_nPaletteAnimStep = 16;
    if (v < 525) m_bTriggerOncePerFrame = 1;
    if (v < 555) m_nSetting36 = 1;
    // Status item lists shorter than five are filled from the default items.
    if (v < 587) PadFromDefaults(m_aStatusItem, 5, def.m_aStatusItem);
    // Files up to 616 get 1, and those from 617 to 636 get 0.
    if (v < 637) m_nSetting37 = v <= 616 ? 1 : 0;
    if (v < 669) m_nSetting38 = 1;
    if (v < 670) {
        m_nScreenColorD3D = 0;
        m_nScreenColorDD = 2;
    }
    if (v < 677) m_bLandWhileRising = 1;
    if (v < 695) m_bKeepNegativeTime = 1;
    if (v < 696) m_nSetting41 = 1;
    if (v < 697) m_bEarlyStartTrigger = 1;
}

void cSystemData::NormaliseSceneBgm(size_t nBgmCount) {
    // Any number below 0 or not below nBgmCount becomes 0; with nBgmCount 5, both 5 and -1 become
    // 0, and with 0 every entry does.
    for (int32_t& bgm : m_anSceneBgm)
        if (bgm < 0 || static_cast<size_t>(bgm) >= nBgmCount) bgm = 0;
}
