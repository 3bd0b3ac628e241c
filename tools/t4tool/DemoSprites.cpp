// The demo's sprite sheets: blocks, characters, shots, items, marks, the
// accessory sheet and the text symbols. Small figures are drawn as 16 x 16
// art and doubled into 32 x 32 cells.
#include <iterator>
#include <string>

#include "DemoSheets.h"

namespace {

// Side of a sheet cell and of a block picture.
constexpr int kCell = 32;
// Side of the drawn art; a Paste with factor 2 doubles it to fill a kCell cell.
constexpr int kSmall = 16;

// Art for a 16 x 16 cell whose first row is row `top` of the cell.
struct sArt {
    // The cell row that takes the first string, so art that starts lower rests on the cell's
    // bottom. kSlime frame 0 (top 6, 10 rows) and frame 1 (top 8, 8 rows) both end on row 15.
    int top;
    cArt rows;
};

// Appends lower's rows under upper's and keeps upper's top. kHeroTop (top 1, 11 rows) joined with
// a 4-row leg pose therefore fills rows 1..15.
sArt Join(sArt upper, const cArt& lower) {
    upper.rows.insert(upper.rows.end(), lower.begin(), lower.end());
    return upper;
}

// 16 x 16 art with a one-dot outline around it.
cCanvas Sprite(const sArt& art, uint8_t outline, bool mirror = false) {
    cCanvas sprite(kSmall, kSmall);
    // Stamps the art from row top, flipped left to right when mirror is set, then outlines the
    // figure in the given ink.
    sprite.Stamp(0, art.top, art.rows, 1, mirror);
    sprite.Outline(0, 0, kSmall, kSmall, outline);
    return sprite;
}

// ---- Characters (all face left) ---------------------------------------------

// A traveller in a pointed hood and a long green coat.
const sArt kHeroTop = {1,
    {
        "........pP......",
        ".......ppP......",
        "......pppP......",
        ".....ppppPP.....",
        "....ppssssPP....",
        "....pskssssP....",
        "....psssssPP....",
        ".....gggggg.....",
        "....sgggggggs...",
        "....s.gNNNg.s...",
        ".....gggggg.....",
    },
};
// Leg rows for poses 0 (stand), 1 (walk) and 2 (jump); Hero takes this index as its pose.
const cArt kHeroLegs[3] = {
    {
        ".....dd..dd.....",
        ".....dd..dd.....",
        "....NNN..NNN....",
        "....NNN..NNN....",
    },
    {
        "....dd....dd....",
        "...dd......dd...",
        "..NNN.......NNN.",
        "..NNN.......NNN.",
    },
    {
        "....dd...dd.....",
        "...NNN....dd....",
        "...NNN....NNN...",
        "..........NNN...",
    },
};
// Facing the viewer and turned away, for the world-map marker.
const sArt kHeroFront = {1,
    {
        ".......pP.......",
        "......ppPP......",
        ".....ppppPP.....",
        "....ppssssPP....",
        "....pskssksP....",
        "....pssssssP....",
        ".....ssssss.....",
        ".....gggggg.....",
        "....sgggggggs...",
        "....s.gNNNg.s...",
        ".....gggggg.....",
        ".....gggggg.....",
        ".....dd..dd.....",
        "....NNN..NNN....",
        "....NNN..NNN....",
    },
};
// Same outline as kHeroFront, with the hood covering where the face was.
const sArt kHeroBack = {1,
    {
        ".......pP.......",
        "......ppPP......",
        ".....ppppPP.....",
        "....pppppPPP....",
        "....pppppPPP....",
        "....pppppPPP....",
        ".....ppppPP.....",
        ".....gggggg.....",
        "....sgggggggs...",
        "....s.ggggg.s...",
        ".....gggggg.....",
        ".....gggggg.....",
        ".....dd..dd.....",
        "....NNN..NNN....",
        "....NNN..NNN....",
    },
};

const sArt kSlime[2] = {
    {6,
     {
         "......gggg......",
         "....gggggggg....",
         "...gghhggggggg..",
         "..gghwkggwkgggg.",
         "..ggwwkggwwkggg.",
         ".gggggggggggggg.",
         ".gggggRRRgggggg.",
         ".gggggggggggggg.",
         "..GGGGGGGGGGGG..",
         "...GGGGGGGGGG...",
     }},
    {8,
     {
         "....gggggggg....",
         "..gghhgggggggg..",
         ".gghwkggwkggggg.",
         ".ggwwkggwwkgggg.",
         ".gggggggggggggg.",
         ".ggggRRRggggggg.",
         ".GGGGGGGGGGGGGG.",
         "..GGGGGGGGGGGG..",
     }},
};

const sArt kBird = {4,
    {
        "......bbbb......",
        ".....bbbbbb.....",
        "...yybwkbbbbb...",
        "..yyybbbbbbbbb..",
        "....bbbbbbbbbbb.",
        ".....ccccbbbbb..",
        "......ccccbbB...",
        ".......oo.oo....",
    },
};
// Wings stamped over kBird: frame 0 sits at rows 1..4, above the body, and frame 1 at rows 8..11,
// inside the body's rows 4..11.
const sArt kBirdWings[2] = {
    {1,
     {
         "........BB......",
         ".......BBBB.....",
         "......BBBBB.....",
         ".......BBB......",
     }},
    {8,
     {
         ".......BBBB.....",
         ".......BBBBB....",
         "........BBBB....",
         "..........BB....",
     }},
};

// Covers rows 3..13; a kCaterpillarLegs pair joined under it fills rows 14 and 15.
const sArt kCaterpillarTop = {3,
    {
        ".....k..k.......",
        "......k.k.......",
        "......pppp......",
        "....pppppppp....",
        "...ppmmppppppp..",
        "..ppmwkpppppppp.",
        "..pppkkpppppppp.",
        "..pppppppppppPp.",
        "..ppppppppppPPp.",
        "...pppppppppPP..",
        "....PPPPPPPPP...",
    },
};
// Frame 1 moves every leg dot one column right of frame 0.
const cArt kCaterpillarLegs[2] = {
    {
        "....d.d..d.d....",
        "...d.d..d.d.....",
    },
    {
        ".....d.d..d.d...",
        "....d.d..d.d....",
    },
};

// ---- Items and icons -----------------------------------------------------------

const sArt kHeart = {3,
    {
        "...rrr....rrr...",
        "..rwrrr..rrrrr..",
        "..rwrrrrrrrrrr..",
        "..rrrrrrrrrrrr..",
        "...rrrrrrrrrr...",
        "....rrrrrrrr....",
        ".....rrrrrr.....",
        "......rrrr......",
        ".......rr.......",
    },
};
const sArt kGem = {3,
    {
        ".....cccccc.....",
        "....cwwccccc....",
        "...cwcccccccc...",
        "..bbbbbbbbbbbb..",
        "...bbcbbbbbbb...",
        "....bbcbbbbb....",
        ".....bbcbbb.....",
        "......bbbb......",
        ".......bb.......",
    },
};
// Art for the stage-score icon, the cleared mark and symbol b.
const sArt kStar = {1,
    {
        ".......y........",
        "......yyy.......",
        "......yyy.......",
        ".....yyyyy......",
        "yyyyyywwyyyyyyy.",
        ".yyyyywyyyyyyy..",
        "..yyyyyyyyyyy...",
        "...yyyyyyyyy....",
        "...yyyyyyyyy....",
        "..yyyyy.yyyyy...",
        "..yyyy...yyyy...",
        ".yyy.......yyy..",
        ".yy.........yy..",
    },
};
// Symbol h.
const sArt kNote = {1,
    {
        "........kkkkk...",
        "........kkkkkkk.",
        "........k....kk.",
        "........k.....k.",
        "........k.......",
        "........k.......",
        "........k.......",
        "........k.......",
        "....kkkkk.......",
        "...kkkkkk.......",
        "...kkkkkk.......",
        "....kkkk........",
    },
};
// Symbol i.
const sArt kDrop = {2,
    {
        ".......b........",
        "......bbb.......",
        "......bbb.......",
        ".....bbbbb......",
        ".....bbbbb......",
        "....bbbbbbb.....",
        "...bbcbbbbbb....",
        "...bcbbbbbbb....",
        "...bcbbbbbbb....",
        "...bbbbbbbbb....",
        "....bbbbbbb.....",
        ".....bbbbb......",
    },
};

// A coin, face on (frame 0) or turned half away (frame 1).
cCanvas Coin(int frame) {
    // The turned frame passes 3 instead of 6 as the first size argument of both discs, narrowing
    // the coin. It also moves the stripe and the highlight one dot inward and thins the stripe to
    // 1 dot.
    cCanvas coin(kSmall, kSmall);
    const double width = frame == 0 ? 6 : 3;
    coin.Disc(8, 8, width, 6.5, InkColour('Y'));
    coin.Disc(8, 8, width - 1.5, 5, InkColour('y'));
    coin.Fill(frame == 0 ? 8 : 7, 5, frame == 0 ? 2 : 1, 6, InkColour('Y'));
    coin.Set(frame == 0 ? 5 : 6, 5, InkColour('w'));
    coin.Outline(0, 0, kSmall, kSmall, InkColour('Z'));
    return coin;
}

// An arrow in a 16 x 16 cell pointing up (0), down (1), left (2) or right (3).
cCanvas Arrow(int direction, uint8_t colour, uint8_t outline) {
    // The shape is built pointing up, in (across, along) terms, with along counted from the tip's
    // edge. Head rows along 2..7 widen from across 7..8 to 2..13, then a 4-dot shaft (across 6..9)
    // runs along 8..13. The dot lambda maps these per direction: down uses 15 - along as y, left
    // uses along as x, and right uses 15 - along as x, putting the right arrow's tip at x 13.
    cCanvas arrow(kSmall, kSmall);
    auto dot = [&](int across, int along) {
        const int x = direction == 0 ? across : direction == 1 ? across : direction == 2 ? along : 15 - along;
        const int y = direction == 0 ? along : direction == 1 ? 15 - along : across;
        arrow.Set(x, y, colour);
    };
    for (int along = 2; along < 8; ++along)
        for (int across = 9 - along; across < 7 + along; ++across) dot(across, along);
    for (int along = 8; along < 14; ++along)
        for (int across = 6; across < 10; ++across) dot(across, along);
    arrow.Outline(0, 0, kSmall, kSmall, outline);
    return arrow;
}

cCanvas Shot(int picture, int frame) {
    struct sBall {
        char rim, core, outline;
        double radius;
    };
    // Rim, core and outline inks and the radius for shot pictures 1..4. The picture indexes this
    // table directly, so it must be in 1..4.
    static const sBall balls[] = {{'o', 'y', 'R', 5}, {'b', 'c', 'B', 5}, {'p', 'm', 'P', 4}, {'l', 'w', 'd', 3.5}};
    cCanvas shot(kSmall, kSmall);
    const sBall& ball = balls[picture - 1];
    const double radius = ball.radius - frame * 0.5;  // the second frame pulses smaller
    shot.Disc(8, 8, radius, radius, InkColour(ball.rim));
    // The core sits half a dot up and left at 0.6 of the radius, with a white glint at (6, 6).
    shot.Disc(7.5, 7.5, radius * 0.6, radius * 0.6, InkColour(ball.core));
    shot.Set(6, 6, InkColour('w'));
    shot.Outline(0, 0, kSmall, kSmall, InkColour(ball.outline));
    return shot;
}

// Item picture n (1 coin, 2 heart, 3 gem) at 16 x 16.
cCanvas Item(int picture, int frame) {
    // Heart and gem ignore frame, so their two frames come out alike; any picture other than 1 or
    // 2 gives the gem.
    switch (picture) {
        case 1: return Coin(frame);
        case 2: return Sprite(kHeart, InkColour('R'));
        default: return Sprite(kGem, InkColour('B'));
    }
}
// Item pictures 1..3; the loop bound of both item sheets.
constexpr int kItemPictures = 3;

// pose 0..2 picks the legs. mirror flips the figure to face right, which the world-map marker's
// right-facing frames use.
cCanvas Hero(int pose, bool mirror = false) {
    return Sprite(Join(kHeroTop, kHeroLegs[pose]), InkColour('k'), mirror);
}

// The hero standing with its eye shut: the eye, a dark dot with face on
// both sides, takes the colour of the face.
cCanvas BlinkingHero() {
    // x runs over 1..width-2 so that both neighbours exist. In kHeroTop's row "....pskssssP...."
    // the k has s on both sides, so it takes the face ink.
    cCanvas hero = Hero(0);
    const uint8_t face = InkColour('s');
    for (int y = 0; y < hero.Height(); ++y)
        for (int x = 1; x + 1 < hero.Width(); ++x)
            if (hero.At(x, y) == InkColour('k') && hero.At(x - 1, y) == face && hero.At(x + 1, y) == face)
                hero.Set(x, y, face);
    return hero;
}

// The hero after the power-up: the same figure in a golden coat.
cCanvas PoweredHero(int pose) {
    // Every g dot becomes Y; the hero's g dots are all in the coat, so nothing else changes
    // colour.
    cCanvas hero = Hero(pose);
    for (int y = 0; y < hero.Height(); ++y)
        for (int x = 0; x < hero.Width(); ++x)
            if (hero.At(x, y) == InkColour('g')) hero.Set(x, y, InkColour('Y'));
    return hero;
}

// ---- Blocks --------------------------------------------------------------------

void Bricks(cCanvas& block) {
    // Four courses of 8 rows each; odd courses start at -8, so their joints fall halfway along the
    // bricks below. Each brick is 15 x 7, leaving a 1-dot mortar line to its right and below it,
    // with a light top and left edge and a dark bottom line.
    const uint8_t mortar = Cube(4, 3, 2), brick = Cube(4, 1, 0), light = Cube(5, 2, 1), dark = Cube(2, 0, 0);
    block.Fill(0, 0, kCell, kCell, mortar);
    for (int row = 0; row < 4; ++row)
        for (int left = row % 2 ? -8 : 0; left < kCell; left += 16) {
            const int top = row * 8;
            block.Fill(left, top, 15, 7, brick);
            block.Fill(left, top, 15, 1, light);
            block.Fill(left, top, 1, 7, light);
            block.Fill(left + 1, top + 6, 14, 1, dark);
        }
}

void Speckles(cCanvas& block, int top, uint8_t base, uint8_t dark, uint8_t light) {
    block.Fill(0, top, kCell, kCell - top, base);
    for (int y = top; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // A fixed hash of the position, so the speckles are the same on every run. Hash 0
            // darkens a dot and hash 11 lightens it: at (0, 0) the hash is 0 (dark), and at (1, 0)
            // it is 37 mod 29 = 8, so that dot keeps the base ink.
            const int hash = (x * 37 + y * 91 + x * y) % 29;
            if (hash == 0) block.Set(x, y, dark);
            if (hash == 11) block.Set(x, y, light);
        }
}

void Grass(cCanvas& block) {
    // Dirt first, in the same inks as picture 4. Then a green cap 8 dots deep, or 10 where (x / 3)
    // mod 3 is 1 (x 3..5, 12..14, 21..23, 30..31), edged with a dark dot below and lit along its
    // top 2 rows.
    Speckles(block, 0, Cube(3, 2, 1), Cube(2, 1, 0), Cube(4, 3, 2));
    for (int x = 0; x < kCell; ++x) {
        const int depth = 8 + ((x / 3) % 3 == 1 ? 2 : 0);
        block.Fill(x, 0, 1, depth, Cube(1, 4, 1));
        block.Set(x, depth, Cube(0, 2, 0));
    }
    block.Fill(0, 0, kCell, 2, Cube(3, 5, 2));
}

// Light bevel on the top and left 2 dots. The dark bottom and right edges are drawn afterwards, so
// they win at the top-right and bottom-left corners. For the four 2 x 2 rivets, corner % 2 picks x
// 5 or 25 and corner / 2 picks y 5 or 25.
void Stone(cCanvas& block) {
    block.Fill(0, 0, kCell, kCell, Cube(3, 3, 3));
    block.Fill(0, 0, kCell, 2, Cube(4, 4, 4));
    block.Fill(0, 0, 2, kCell, Cube(4, 4, 4));
    block.Fill(0, kCell - 2, kCell, 2, Cube(1, 1, 1));
    block.Fill(kCell - 2, 0, 2, kCell, Cube(1, 1, 1));
    for (int corner = 0; corner < 4; ++corner)
        block.Fill(corner % 2 ? 25 : 5, corner / 2 ? 25 : 5, 2, 2, Cube(2, 2, 2));
}

// A 12-row board with nails at x 6 and 24 and 3 x 4 brackets in rows 12..15 under it; the rest of
// rows 12..15 is left unpainted.
void Plank(cCanvas& block) {
    block.Fill(0, 0, kCell, 12, Cube(4, 2, 1));
    block.Fill(0, 0, kCell, 1, Cube(5, 3, 2));
    block.Fill(0, 5, kCell, 1, Cube(3, 1, 0));
    block.Fill(0, 11, kCell, 1, Cube(2, 1, 0));
    block.Fill(0, 0, 1, 12, Cube(2, 1, 0));
    block.Fill(kCell - 1, 0, 1, 12, Cube(2, 1, 0));
    for (int x : {6, 24}) {
        block.Set(x, 2, Cube(1, 1, 1));
        block.Set(x, 8, Cube(1, 1, 1));
        block.Fill(x - 1, 12, 3, 4, Cube(2, 1, 0));  // the brackets under the plank
    }
}

// The ? is drawn twice: first a dark copy one dot right and down as its shadow, then the face over
// it. Cell 0 paints the face white and cell 1 in another ink, which makes the flash frame.
void CoinBlock(cCanvas& block, int cell) {
    block.Fill(0, 0, kCell, kCell, Cube(5, 4, 0));
    block.Fill(1, 1, kCell - 2, 2, Cube(5, 5, 2));
    block.Frame(0, 0, kCell, kCell, Cube(3, 2, 0));
    for (int corner = 0; corner < 4; ++corner)
        block.Fill(corner % 2 ? 27 : 3, corner / 2 ? 27 : 3, 2, 2, Cube(3, 2, 0));
    block.Text(10, 7, "?", 3, 0, Cube(3, 2, 0));
    block.Text(9, 6, "?", 3, 0, cell == 0 ? Cube(5, 5, 5) : Cube(5, 3, 0));
}

}  // namespace

// Pictures outside 1..6 leave the canvas unpainted. Only the coin block uses cell, so the two
// cells of every other block are alike.
cCanvas DemoBlock(int picture, int cell) {
    cCanvas block(kCell, kCell);
    switch (picture) {
        case 1: Bricks(block); break;
        case 2: Grass(block); break;
        case 3: Stone(block); break;
        case 4: Speckles(block, 0, Cube(3, 2, 1), Cube(2, 1, 0), Cube(4, 3, 2)); break;
        case 5: Plank(block); break;
        case 6: CoinBlock(block, cell); break;
        default: break;
    }
    return block;
}

cCanvas DemoBlockSheet() {
    constexpr int kBlockPictures = 6;
    cCanvas sheet(128, 480);
    // Picture n goes at x 64 (n / 15) + 32 cell, y 32 (n mod 15). The brick lands at (0, 32) and
    // the coin block at (0, 192) with its flash frame at (32, 192); row 0 stays empty.
    for (int n = 1; n <= kBlockPictures; ++n)
        for (int cell = 0; cell < 2; ++cell)
            sheet.Paste(64 * (n / 15) + kCell * cell, kCell * (n % 15), DemoBlock(n, cell));
    return sheet;
}

cCanvas DemoCharacterSheet() {
    cCanvas sheet(256, 480);
    // Pastes doubled 16 x 16 art into the 32 x 32 cell at column cell, row picture. The hero fills
    // cells 0..6 of row 1.
    auto put = [&](int picture, int cell, const cCanvas& sprite) {
        sheet.Paste(kCell * cell, kCell * picture, sprite, 2);
    };
    for (int pose = 0; pose < 3; ++pose) {
        put(1, pose, Hero(pose));
        put(1, kPoweredHeroCell + pose, PoweredHero(pose));
    }
    put(1, kBlinkingHeroCell, BlinkingHero());
    for (int frame = 0; frame < 2; ++frame) {
        put(2, frame, Sprite(kSlime[frame], InkColour('G')));
        // The bird is built here rather than with Sprite, stamping the wings over the body before
        // the outline, because Sprite takes a single piece of art.
        cCanvas bird(kSmall, kSmall);
        bird.Stamp(0, kBird.top, kBird.rows);
        bird.Stamp(0, kBirdWings[frame].top, kBirdWings[frame].rows);
        bird.Outline(0, 0, kSmall, kSmall, InkColour('B'));
        put(3, frame, bird);
        put(4, frame, Sprite(Join(kCaterpillarTop, kCaterpillarLegs[frame]), InkColour('P')));
    }
    return sheet;
}

cCanvas DemoShotSheet() {
    cCanvas sheet(128, 480);
    // Undoubled 16 x 16 frames side by side, shot n at y 16 n; the pebble (4) lands at (0, 64) and
    // (16, 64).
    for (int n = 1; n <= 4; ++n)
        for (int frame = 0; frame < 2; ++frame)
            sheet.Paste(32 * (n / 30) + kSmall * frame, kSmall * (n % 30), Shot(n, frame));
    return sheet;
}

cCanvas DemoItemSheet() {
    cCanvas sheet(128, 480);
    // Doubled into 32 x 32 cells at the block positions, with frame 1 in the next cell; the mini
    // sheet below pastes the same art undoubled on a 16-dot grid.
    for (int n = 1; n <= kItemPictures; ++n)
        for (int frame = 0; frame < 2; ++frame)
            sheet.Paste(64 * (n / 15) + kCell * frame, kCell * (n % 15), Item(n, frame), 2);
    return sheet;
}

cCanvas DemoItemMiniSheet() {
    cCanvas sheet(64, 240);
    for (int n = 1; n <= kItemPictures; ++n)
        for (int frame = 0; frame < 2; ++frame)
            sheet.Paste(32 * (n / 15) + kSmall * frame, kSmall * (n % 15), Item(n, frame));
    return sheet;
}

cCanvas DemoMarkSheet() {
    cCanvas sheet(256, 480);
    // Marks 1..119 fill the 8 x 15 grid of 32 x 32 cells; slot 0 stays empty.
    for (int mark = 1; mark < 120; ++mark) {
        const std::string number = std::to_string(mark);
        // The badge is the text width plus 4 dots wide, placed one dot in from the cell's right
        // edge and one dot below its top. Mark 17 goes in the cell at (32, 64).
        const int width = TextWidth(number, 1, 6) + 4, left = kCell * (mark / 15) + kCell - width - 1,
                  top = kCell * (mark % 15) + 1;
        sheet.Fill(left, top, width, 11, Cube(5, 1, 0));
        sheet.Frame(left, top, width, 11, Cube(5, 5, 5));
        sheet.Text(left + 2, top + 2, number, 1, 6, Cube(5, 5, 5));
    }
    return sheet;
}

// bmp\Accessory.bmp, 128 x 224:
// - (0, 0) 32 x 32 menu cursor; (64, 0) 16 x 16 list cursor; (80, 0) 16 x 16
//   value-editing cursor; (96, 0) 32 x 32 cleared mark.
// - Row 32, 16 x 16 status icons: (0) total score, (16) stage score, (32) HP,
//   (48) SP, (64) lives. (0, 48) life icon, (16, 48) highlight marker.
// - World-map marker, 32 x 32, two frames 32 apart: down at (0, 64), up at
//   (64, 64), left at (64, 96), right at (0, 96).
// - Status-bar gauges, 50 x 16 with HP at x 0 and SP at x 64: background at
//   row 128, fill 144, low fill 160, lost 176, gained 192. The same five rows,
//   2 dots high, from row 208 on for the small gauges over characters (the
//   sheet is taller than 208, so those are the rows the player reads).
cCanvas DemoAccessorySheet() {
    cCanvas sheet(128, 224);
    const uint8_t yellow = InkColour('y'), gold = InkColour('Z');
    // The menu cursor is the right arrow doubled; the list cursor at (64, 0) is the same arrow at
    // 16 x 16.
    sheet.Paste(0, 0, Arrow(3, yellow, gold), 2);
    sheet.Paste(64, 0, Arrow(3, yellow, gold));
    cCanvas edit(kSmall, kSmall);
    edit.Text(0, 4, "<>", 1, 10, yellow);
    edit.Outline(0, 0, kSmall, kSmall, gold);
    sheet.Paste(80, 0, edit);
    sheet.Paste(96, 0, Sprite(kStar, gold), 2);

    // In the order of the row-32 icons: coin for total score, star for stage score, heart for HP,
    // gem for SP and hero for lives.
    const cCanvas icons[5] = {Coin(0), Sprite(kStar, gold), Sprite(kHeart, InkColour('R')),
                              Sprite(kGem, InkColour('B')), Hero(0)};
    for (int i = 0; i < 5; ++i) sheet.Paste(kSmall * i, 32, icons[i]);
    sheet.Paste(0, 48, Hero(0));
    sheet.Paste(kSmall, 48, Arrow(3, yellow, gold));

    const cCanvas front = Sprite(kHeroFront, InkColour('k')), back = Sprite(kHeroBack, InkColour('k'));
    for (int frame = 0; frame < 2; ++frame) {
        // The figure's art starts at row 1, so the doubled picture's first two rows are blank.
        // With the 2-dot lift the figure spans rows 64..93, and without it rows 66..95, staying
        // inside the marker's rows 64..95 either way.
        const int bob = frame * 2;  // the second frame steps up a little
        sheet.Paste(kCell * frame, 64 - bob, front, 2);
        sheet.Paste(64 + kCell * frame, 64 - bob, back, 2);
        // The hero art faces left, so the left-walking frames use it as drawn and the
        // right-walking ones mirror it. Frames 0 and 1 are the stand and walk poses.
        sheet.Paste(64 + kCell * frame, 96, Hero(frame), 2);
        sheet.Paste(kCell * frame, 96, Hero(frame, true), 2);
    }

    struct sGauge {
        uint8_t hp, sp;
    };
    const sGauge fills[4] = {{Cube(1, 4, 1), Cube(1, 2, 5)},
                             {Cube(5, 1, 0), Cube(3, 1, 4)},
                             {Cube(5, 3, 0), Cube(5, 3, 0)},
                             {Cube(5, 5, 5), Cube(5, 5, 5)}};
    // For HP at x 0 and SP at x 64: a dark, framed background band at row 128. Below it come fill,
    // low fill, lost and gained, each 12 rows high and inset 2 rows into its 16-row band (146,
    // 162, 178, 194). The small gauges repeat this with 2 rows each: background at 208, then 210,
    // 212, 214 and 216. Lost and gained use the same inks for HP and SP.
    for (int x : {0, 64}) {
        sheet.Fill(x, 128, 50, 16, Cube(1, 1, 1));
        sheet.Frame(x, 128, 50, 16, Cube(0, 0, 0));
        sheet.Fill(x, 208, 50, 2, Cube(0, 0, 0));
        for (int i = 0; i < 4; ++i) {
            const uint8_t colour = x == 0 ? fills[i].hp : fills[i].sp;
            sheet.Fill(x, 146 + 16 * i, 50, 12, colour);
            sheet.Fill(x, 210 + 2 * i, 50, 2, colour);
        }
    }
    return sheet;
}

cCanvas DemoSymbolSheet() {
    // 26 cells of 16 x 16, one for each letter a..z.
    cCanvas sheet(26 * kSmall, kSmall);
    const uint8_t gold = InkColour('Z'), white = InkColour('w');
    const cCanvas drawn[] = {Sprite(kHeart, InkColour('R')), Sprite(kStar, gold),    Coin(0),
                             Arrow(0, white, InkColour('k')),  Arrow(1, white, InkColour('k')),
                             Arrow(2, white, InkColour('k')),  Arrow(3, white, InkColour('k')),
                             Sprite(kNote, white),             Sprite(kDrop, InkColour('B')),
                             Sprite(kGem, InkColour('B'))};
    // Ten drawn symbols for a..j: heart, star, coin, the up, down, left and right arrows, note,
    // drop and gem.
    const int count = int(std::size(drawn));
    for (int i = 0; i < count; ++i) sheet.Paste(kSmall * i, 0, drawn[i]);
    // The other letters show themselves, boxed.
    for (int i = count; i < 26; ++i) {
        // Upper-case letter for cell i, starting at K for i = 10. It is drawn first one dot right
        // and down in a dark ink as a shadow, then in white.
        const char letter[2] = {char('A' + i), 0};
        sheet.Frame(kSmall * i + 1, 1, 14, 14, Cube(2, 2, 3));
        sheet.Text(kSmall * i + 6, 5, letter, 1, 0, Cube(1, 1, 2));
        sheet.Text(kSmall * i + 5, 4, letter, 1, 0, white);
    }
    return sheet;
}
