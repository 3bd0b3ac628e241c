#pragma once
// The pictures of the demo project that stages, menus and the world map
// draw from, each as the player addresses it:
//
// - bmp\Block.bmp, 128 x 480: block picture n at (64 (n div 15), 32 (n mod 15)),
//   cell c 32 dots to the right of cell 0. 1 brick, 2 grass, 3 stone, 4 dirt,
//   5 wooden plank, 6 coin block (cell 1 is its flash frame).
// - bmp\Character1.bmp, 256 x 480: character picture n in row 32 (n mod 15),
//   cell c at x = 32 c, drawn facing left. 1 hero (cells 0 stand, 1 walk,
//   2 jump; from kPoweredHeroCell the same in a golden coat; kBlinkingHeroCell
//   standing with its eye shut), 2 slime (0, 1 squashed), 3 bird (0 wings up,
//   1 down), 4 caterpillar segment (0, 1 legs moved).
// - bmp\Shot.bmp, 128 x 480: shot picture n at (32 (n div 30), 16 (n mod 30)),
//   two 16 x 16 frames. 1 fireball, 2 energy ball, 3 enemy bullet, 4 pebble.
// - bmp\Item.bmp, 128 x 480, laid out as the blocks, and bmp\Item_Mini.bmp,
//   64 x 240, the same pictures at 16 x 16 at (32 (n div 15), 16 (n mod 15)).
//   1 coin (cell 1 turned), 2 heart, 3 gem.
// - bmp\Mark.bmp, 256 x 480: mark m at (32 (m div 15), 32 (m mod 15)), a badge
//   with the number m in the top-right corner.
// - bmp\Accessory.bmp, 128 x 224: menu cursors, status icons, world-map
//   marker, gauges (see DemoAccessorySheet).
// - bmp\Symbol.bmp, 416 x 16: the 16 x 16 icons that stand for a..z in text.
#include "DemoCanvas.h"

// The first cell of the powered-up hero in the hero's row.
inline constexpr int kPoweredHeroCell = 3;
// The hero standing with its eye shut, for its blink.
inline constexpr int kBlinkingHeroCell = 6;

// One 32 x 32 block picture (cell 0), clear when the number has none.
cCanvas DemoBlock(int picture, int cell = 0);

cCanvas DemoBlockSheet();
cCanvas DemoCharacterSheet();
cCanvas DemoShotSheet();
cCanvas DemoItemSheet();
cCanvas DemoItemMiniSheet();
cCanvas DemoMarkSheet();
cCanvas DemoAccessorySheet();
cCanvas DemoSymbolSheet();

// The pictures (DemoPictures.cpp):
// - bmp\Word.bmp, 320 x 192: banners "STAGE" (128 x 32 at (0, 0)), "START"
//   (80 x 32 at (160, 0)), "REPLAY" (128 x 32 at (0, 32)), "CLEAR" (128 x 32
//   at (0, 64)), "GAME OVER" (144 x 32 at (0, 96)); 32 x 32 digits 0..9 at
//   (32 d, 128) for the stage number and at (32 d, 160) for the time.
// - bmp\Window.bmp 640 x 480 and bmp\StatusWindow.bmp 640 x 20: the panels.
// - bmp\Title.bmp 640 x 480: the title screen.
// - bmp\WorldMapChip.bmp 160 x 64: chip g at (32 (g mod 5), 32 (g div 5)).
// - bmp\WorldEvent.bmp 64 x 64: per row a stage point, x 0 open, x 32 cleared.
// - bmp\BackSky.bmp (opaque) and bmp\BackCloud.bmp (clouds on clear), 640 x 480.
cCanvas DemoWordSheet();
cCanvas DemoWindowPicture();
cCanvas DemoStatusWindowPicture();
cCanvas DemoTitlePicture();
cCanvas DemoWorldMapChipSheet();
cCanvas DemoWorldEventSheet();
cCanvas DemoSkyPicture();
cCanvas DemoCloudPicture();
// - bmp\effect\Sparkle.bmp 128 x 32: a star growing and fading in four frames.
// - bmp\picture\Welcome.bmp 224 x 64: a wooden board saying "WELCOME".
cCanvas DemoSparkleStrip();
cCanvas DemoBoardPicture();
