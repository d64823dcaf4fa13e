// What assistive technology (screen readers, dictation, test drivers) meets of the layer's
// controls. Qt's own interfaces serve all but these:
// - a form is a frame, named by its caption;
// - an edit box with an up-down attached is one spin button: its value is the up-down's
//   position, from Min to Max in steps of 1, and setting it, or the box's text, is
//   reconciled as typing is; the up-down itself is not shown apart from it.
#pragma once

// Installs the layer's accessible-interface factory. The controls above call it before
// their first interface can be asked for; any further call does nothing.
void InstallAccessibility();
