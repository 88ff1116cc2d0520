#pragma once
// The user interface's start-up state, beside ResetModelState and ResetLinkState.

// Every user-interface global back to its start-up value, for a fresh program state in each test.
void ResetUiState();
