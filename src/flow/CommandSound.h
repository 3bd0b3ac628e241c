#pragma once
// How commands play sounds: Sound-database record n is slot n + 16 (the
// slots below are the system's own), 0 plays nothing, and a command that
// plays only while visible stays silent while its owner is off screen.
class cChara;
struct sCommandCall;

void PlayCommandSound(const cChara& owner, int nSound, bool bIfVisible);
// The command's own sound setting.
void PlayCommandSound(const sCommandCall& call);
