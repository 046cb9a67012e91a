#pragma once

// What the status menu's window and update commands open. Each window is a single instance, made
// on first use and shown again later; the update check is the manual one, which reports its outcome
// even when no newer version exists and keeps itself alive until its reply has been handled.
void ShowEditSymbolsWindow();
void ShowPreferencesWindow();
void ShowAboutWindow();
void StartManualUpdateCheck();
