#pragma once
// Fills WindowHooks: what the lower window folders ask of the ones above them.
void InstallWindowHooks();
