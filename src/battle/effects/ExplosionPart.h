#pragma once

class Template;

// One part of an explosion (ExploControl), set on the effect's template.
struct ExplosionPart {
    const Template* gameObject = nullptr;  // what this part creates
    float delay = 0.0f;    // seconds after the effect's first activation at which it is created
    bool hqOnly = false;   // kept with the template; nothing reads it
    float yOffset = 0.0f;  // height above the effect's position, along the world's up axis
};
