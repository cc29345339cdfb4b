/*
 * Produces two fixed text files by passing a name and a literal text to WriteText. One is a config
 * listing surface names, each set to 1. The other is a self-contained HTML help page with its
 * styles inline.
 */
#include "Generators.h"
#include "Output.h"

namespace datagen {

namespace {

// Surfaces that should be tried in video memory first.
const char* const HardCfg = "Primary 1\n"
                            "Back 1\n"
                            "BackgroundScaled 1\n"
                            "Scaled 1\n"
                            "Font 1\n";

// Raw string literal, so quotes and line breaks in the HTML need no escaping. The only sequence it
// cannot contain is the closing `)"`. Every rule and number the page states is plain text here,
// not read from the game. This includes the ten hall-of-fame places, the 100 removals in Endless,
// the kinds per difficulty and the scoring formulas. Changing the game's behaviour therefore means
// editing this text by hand. The worked example checks out: (3 - 2) × (10 - 2)² = 64 and 5 × 10² =
// 500. Entities such as &minus;, &times; and &sup2; render as −, × and ².
const char* const HelpPage = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>ZarvelnikSame - Help</title>
<style>
body { background: #151b36; color: #e8ecff; font-family: "DejaVu Sans", "Liberation Sans", sans-serif;
       line-height: 1.5; margin: 0; }
main { max-width: 50em; margin: 0 auto; padding: 1.5em 2em 3em; }
h1 { color: #ffc93c; font-size: 2.2em; margin-bottom: 0.2em; }
h2 { color: #ffd77a; border-bottom: 1px solid #c9a24a; padding-bottom: 0.15em; margin-top: 1.6em; }
table { border-collapse: collapse; margin: 0.6em 0; }
th, td { border: 1px solid #3a4680; padding: 0.35em 0.8em; text-align: left; vertical-align: top; }
th { background: #26305a; color: #ffd77a; }
code, kbd { background: #26305a; border-radius: 4px; padding: 0.05em 0.35em; }
.note { color: #aab4e0; }
</style>
</head>
<body>
<main>
<h1>ZarvelnikSame</h1>
<p class="note">A calm tile-matching puzzle.</p>

<h2>Goal</h2>
<p>Clear the board by removing groups of matching tiles, and score as many points as you can.
The bigger the group you remove at once, the more it is worth.</p>

<h2>How to play</h2>
<ul>
<li>Move the pointer over the board: the group of tiles under it starts to move.
A group is two or more tiles of the same kind that touch side by side or above and below
(not diagonally).</li>
<li>Click the group to remove it. The tiles above fall down, and when a column becomes empty
the columns to its right close up to the left.</li>
<li>A single tile with no matching neighbour cannot be removed.</li>
<li>The score, the playing time and the number of tiles left are shown at the bottom left.
While a group moves under the pointer, the points removing it would give stand under the score
(for example +49) and its tiles under the tiles left (for example -9).</li>
</ul>

<h2>The four games</h2>
<table>
<tr><th>Game</th><th>How it plays</th><th>When it ends</th></tr>
<tr><td>Same</td><td>The board starts full. Removed tiles are not replaced.</td>
<td>When the board is empty (you have won), or when no group is left: then a new board is
dealt.</td></tr>
<tr><td>Endless</td><td>The board starts full, and every gap is filled with new tiles at once.
One more kind of tile is in play than in the other games.</td>
<td>After 100 removals, or when the board is empty. If no group is left, a new board is
dealt.</td></tr>
<tr><td>Falling</td><td>Only the bottom row is filled at the start. A new row builds up above the
board, one tile at a time, and then drops in.</td>
<td>When a tile reaches the top row.</td></tr>
<tr><td>Relapse</td><td>Only the bottom row is filled at the start. A new row builds up below the
board and pushes every column up by one.</td>
<td>When a tile reaches the top row.</td></tr>
</table>

<h2>Difficulty and scoring</h2>
<p>The difficulty decides how many kinds of tile are in play and how a removed group is scored.
In the formulas, <i>n</i> is the number of tiles in the group and <i>c</i> the number of kinds
in play.</p>
<table>
<tr><th>Difficulty</th><th>Kinds (Same, Falling, Relapse)</th><th>Kinds (Endless)</th>
<th>Points for a group</th></tr>
<tr><td>Easy</td><td>3</td><td>4</td><td>(<i>c</i> &minus; 2) &times; (<i>n</i> &minus; 2)&sup2;</td></tr>
<tr><td>Medium</td><td>4</td><td>5</td><td>(<i>c</i> &minus; 1) &times; (<i>n</i> &minus; 1)&sup2;</td></tr>
<tr><td>Hard</td><td>5</td><td>6</td><td><i>c</i> &times; <i>n</i>&sup2;</td></tr>
</table>
<p><b>Example:</b> removing a group of 10 tiles in a Same game on Easy (3 kinds) scores
(3 &minus; 2) &times; (10 &minus; 2)&sup2; = 64 points. The same group on Hard (5 kinds) scores
5 &times; 10&sup2; = 500 points. On Easy a group of only two tiles scores nothing, so it pays to
build big groups.</p>

<h2>The buttons</h2>
<table>
<tr><th>Button</th><th>What it does</th></tr>
<tr><td>Load</td><td>Loads a saved game.</td></tr>
<tr><td>Save</td><td>Saves the game in play.</td></tr>
<tr><td>Hall of Fame</td><td>Shows the best scores of each game.</td></tr>
<tr><td>Restart</td><td>Deals a new board with the same settings.</td></tr>
<tr><td>Undo</td><td>Takes back your last removal; press it again to go further back, as far
as the deal. The clock is not set back.</td></tr>
<tr><td>Redo</td><td>Does again the removal you took back last, until you remove another
group.</td></tr>
<tr><td>Hint</td><td>Shows the largest group on the board.</td></tr>
<tr><td>Pause</td><td>Pauses the game and the clock; press it again, or OK, to go on.</td></tr>
<tr><td>Music</td><td>Switches the music on or off.</td></tr>
<tr><td>Sound</td><td>Switches the sound effects on or off.</td></tr>
<tr><td>Animation</td><td>Switches the flying fragments of removed tiles on or off.</td></tr>
<tr><td>Options</td><td>Opens the options: difficulty, game, board size and theme.
Press Play to start a new game with them.</td></tr>
<tr><td>Help</td><td>Opens this page.</td></tr>
<tr><td>Exit</td><td>Closes the game.</td></tr>
</table>

<h2>Keys</h2>
<table>
<tr><th>Key</th><th>What it does</th></tr>
<tr><td><kbd>Pause</kbd></td><td>Pauses the game, or goes on with it.</td></tr>
<tr><td><kbd>F9</kbd></td><td>Closes the game.</td></tr>
<tr><td><kbd>F11</kbd>, <kbd>Ctrl</kbd>+<kbd>Z</kbd></td><td>Undo, like the Undo button.</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>Y</kbd>, <kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>Z</kbd></td><td>Redo,
like the Redo button.</td></tr>
<tr><td><kbd>F12</kbd></td><td>Shows or hides the frame rate, and reports which of the game's
pictures are kept in video memory.</td></tr>
<tr><td><kbd>Escape</kbd></td><td>Closes the game at once.</td></tr>
</table>
<p>Your settings are kept when the game closes.</p>

<h2>Saved games</h2>
<p>Save writes the game in play, with its board, score and time, to a file ending in
<code>.sav</code> in the game's folder. Load brings such a game back exactly as it was.</p>

<h2>Hall of fame</h2>
<p>Each of the four games keeps its own hall of fame of the ten best scores, with the player's
name, the playing time, the number of kinds and the board size. When a finished game scores
high enough, you are asked for your name; type it and press <kbd>Enter</kbd>. A game that ends
because no group is left does not enter the hall of fame.</p>
</main>
</body>
</html>
)";

} // namespace

// The texts are written whole and unchanged, with no formatting or substitution.
void GenerateTextFiles() {
    WriteText("hard.cfg", HardCfg);
    // The file name ends in .htm, and the page declares UTF-8 in its head, so the browser reads
    // the literal's characters as written.
    WriteText("help.htm", HelpPage);
}

} // namespace datagen
