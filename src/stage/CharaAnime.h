#pragma once
// Which cell of its picture a character shows: a base animation player with
// the four animations of its base set (standing, walking, flying, flying
// while moving), and over it the animations its flows run (lead-ins timed
// to end as their command starts, and "アニメの実行"). Each drawn frame steps
// them and picks the cell.
#include <cstdint>

class cChara;

enum eBaseAnime : int { ANIME_STAND = 0, ANIME_WALK = 1, ANIME_FLY = 2, ANIME_FLY_MOVE = 3 };

// Takes AnimeSet entry s (a bad s is a range fault: entry 0) when bForce or
// when s is not the set it has: its animations, and the first frame of the
// animation number it had.
void SetAnimeSet(cChara& chara, int s, bool bForce);
// The base animation a, forced: Set restarts it, Change keeps it running
// when it is already current. A number the set lacks is a range fault.
void SetBaseAnime(cChara& chara, int a);
void ChangeBaseAnime(cChara& chara, int a);
// Standing (not moving) and moving base animations by the flying state.
int StandingAnime(const cChara& chara);
int MovingAnime(const cChara& chara);

// A lead-in falls due: Anime entry nAnime appended, nSkip frames already
// over, nRemain frames left; with a command time above 1 and bTail, its
// first held frame lasts through the command.
void AddLeadIn(cChara& chara, int nAnime, int32_t nSkip, int32_t nRemain, int32_t nCmdTime, bool bTail, int32_t nTag);
// "アニメの実行": Anime entry nAnime in front of the others.
void PlayAnime(cChara& chara, int nAnime, int32_t nTag);
void RemoveAnimeByTag(cChara& chara, int32_t nTag);
// A lead-in whose command time and frames left are spent is removed, not paused.
void PauseAnimeByTag(cChara& chara, int32_t nTag);
void ResumeAnimeByTag(cChara& chara, int32_t nTag);
void RemoveAllAnime(cChara& chara);

// One drawn frame: unless bStill, the players step (a finished running
// animation is removed); the cell of the running animation chosen, or of
// the base. Codes show as cell 0.
int32_t AnimeCell(cChara& chara, bool bStill);
// The picture cell drawn for an animation cell: the record's cell, plus the
// set's offsets while invincible, for a block character and while flying.
int32_t DrawnCell(const cChara& chara, int32_t nAnimeCell);
