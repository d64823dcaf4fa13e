// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The toolkit's words in the user's language: Qt's own translations (the edit boxes' menus,
// the error box's button), and the few words the layer adds to Qt's (the results list's
// menu). The window's own texts are fixed, and are not translated.
#pragma once

class QCoreApplication;

// Installs, for the user's language (LANGUAGE, LC_MESSAGES, LANG), Qt's translations from
// where Debian keeps them and the layer's own, where there are any.
void InstallTranslations(QCoreApplication& application);
