#pragma once
// Where the game talks to the games-services account: level scores and the leaderboard view.

// Signs in once per run: brings the sign-in component when the running scene has none.
void signInToGamesServices();
// Opens the games-services profile (its file) if it is not open yet.
void openGamesProfile();
// Submits a level's score to the leaderboard (called when a level saves a new best score).
void submitLevelScore(int theme, int level, float score);
// Submits a rush shift's coins to the theme's own rush leaderboard (the setting
// "games.rushLeaderboards.CATALOGUE"), tagged "T_rush"; nothing when the theme has none.
void submitRushScore(int theme, float score);
// Opens the leaderboard view (main menu).
void showLeaderboard();
// Opens the achievements view.
void showAchievements();
