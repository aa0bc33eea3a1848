/*
 * Enabling the component does the registering, so a reactivation registers it again.
 */
#include "track/same_button_textures.h"

void SameButtonTextures::OnEnable() { registerInstance(); }
