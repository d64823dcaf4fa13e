// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Must not build: nothing of the search is in the layer's include path
// (layer_cannot_see_search).
#include "emirp_search.h"
