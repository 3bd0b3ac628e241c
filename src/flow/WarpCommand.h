#pragma once
// "ワープ": a character jumps to another place at once: a distance in a
// direction, a distance from its target, or a point (relative, a block of
// the map, or a point of the screen that then holds it). A place inside a
// block, or off the runtime map, is refused and it stays where it was.
struct sCommandCall;

int ExecWarp(sCommandCall& call);
