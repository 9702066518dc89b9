#pragma once
// The physics platform: bodies, colliders, joints, contacts and queries.
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/world.h"
