#pragma once
// The model's start-up state. It sits above every model file it resets, so no lower file has to
// include the higher ones.

// The start-up reset: the only initialiser of the images' non-zero bytes.
void InitData();

// Zero-fills every global of the model and runs InitData: a fresh program state for each test.
void ResetModelState();
