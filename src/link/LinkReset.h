#pragma once
// The link's start-up state. It sits above every link file it resets, so no lower file has to
// include the higher ones.

// Every link global back to its start-up value, for a fresh program state in each test.
void ResetLinkState();
