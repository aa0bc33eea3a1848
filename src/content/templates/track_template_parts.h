// Internal to the track templates: the registration steps that track_templates.cpp runs, one
// per template file. Not for use outside src/content/templates.
#pragma once

class CreatePoolTerrains;

namespace content::track_parts {

void registerSegmentTemplates();
void registerObstacleTemplates();
void registerGroupTemplates();
void registerAnimalTemplates();
void registerHazardTemplates();
void rebuildPools(CreatePoolTerrains& builder);

}  // namespace content::track_parts
