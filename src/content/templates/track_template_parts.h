// Internal to the track templates: the registration steps that track_templates.cpp runs, one
// per template file. Not for use outside src/content/templates.
#pragma once

namespace content::track_parts {

void registerSegmentTemplates();
void registerObstacleTemplates();
void registerGroupTemplates();
void registerAnimalTemplates();
void registerHazardTemplates();

}  // namespace content::track_parts
