#pragma once
// The main menu's mode actions and the values a match writes when it is left. Each action
// writes only the values of its mode; everything else keeps what the last action wrote, so
// a difficulty action can follow a mode action in either order. None of them loads a scene.

namespace rp {

// Singles against the computer at the chosen strength; one camera; slot 1 gets character 10.
void PlayGameEasy();
void PlayGameMedium();
void PlayGameHard();
void PlayGameVeryHard();
void PlayGameUnbeatable();
void PlayGameSecret();  // strength 6; nothing ever writes 5
// The action of a strength by its number: 0..4 as above, anything else the secret one.
void PlayGameAtStrength(int difficulty);

// Doubles against two computer players at the chosen strength.
void DubGameEasy();
void DubGameMedium();
void DubGameHard();
void DubGameVeryHard();
void DubGameUnbeatable();

void Play2PGame();              // singles, two people, split screen
void SinglePlayerDub();         // doubles, one person with a computer partner
void WithBotPlayDoublesGame();  // doubles, two people against two computer players
void PlayDoublesGame();         // doubles, four people

// The three doubles modes and the menu's way into each: the mode action, then (where the
// computer plays) the difficulty action for `difficulty` 0..4 (anything else plays 0).
enum class DoublesMode { Partner, Friend, Four };
void ChooseDoublesMode(DoublesMode mode, int difficulty);

// Match end, at once (after the experience award has read the match length).
void ClearMatchLength();
// Match end, two seconds later, just before the main menu loads.
void WriteMatchLeftValues();
// The in-match menu's return to the main menu (the caller loads scene 0).
void WriteReturnToMainValues();

}  // namespace rp
