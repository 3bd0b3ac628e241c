#pragma once
// The stage's sounds and music as main-thread requests.
void InstallStageServices();
