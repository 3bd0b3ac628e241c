#pragma once
// How commands play sounds: Sound-database record n is slot n + 16 (the
// slots below are the system's own), 0 plays nothing, and a command that
// plays only while visible stays silent while its owner is off screen. And
// the two commands that are only sound: "効果音の再生" and "BGMの再生" (the
// stage's music: a Bgm-database number, 0 stops it, and whether it loops).
class cChara;
struct sCommandCall;

void PlayCommandSound(const cChara& owner, int nSound, bool bIfVisible);
// The command's own sound setting.
void PlayCommandSound(const sCommandCall& call);

int ExecPlaySound(sCommandCall& call);
int ExecPlayMusic(sCommandCall& call);
