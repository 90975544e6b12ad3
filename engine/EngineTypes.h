#pragma once

#include "engine/content/ComponentTypes.h"

namespace Engine
{

// Registers the engine's own types for content and data: every component a designer places in a
// scene or template, with its authored fields, the data records those fields hold (colour
// blocks, particle modules, animator controllers, skeleton data, state-machine graphs, splines,
// document element trees, string table references) and the enumerations involved. Called once at start-up,
// beside the other layers' registration functions, on the component types the application (or a test) made;
// registering twice into the same registry throws DuplicateKeyException.
//
// Names: a type's registered name is its C++ name with "::" written ".", so the name says where
// the class lives: Engine::SpriteRenderer is "Engine.SpriteRenderer", Engine::UI::Image is
// "Engine.UI.Image", Engine::UI::CanvasScaler::EScaleMode is "Engine.UI.CanvasScaler.EScaleMode".
// Members are named after their accessors without Get or Set ("Color", "SortingOrder",
// "IsTrigger"), and enumerations read from their member names ("Kinematic"). A value a component's
// setter refuses (a mass that is not positive) is a member error of the file.
//
// Values: vectors, colours and rectangles are records ({"X": 1, "Y": 2}, {"R": 1, "G": 0.5, "B":
// 0, "A": 1}); a member left out keeps the component's construction value. Sprites, sounds and the
// materials of renderers and images are asset references ({"$asset": "Icons/coin.png"}; a
// material left out or null is the renderer's default, see Renderer); so are the animator controller, the
// skeleton data and the state-machine graph, which are data assets (".asset" records of their registered
// type), as is the audio mixer with its output groups and exposed volumes. A document's element tree is
// authored inline, as the "Root" element description. A clone of a live component finds its assets again by
// name (a loaded sprite, sound or material is named by its address, a data record by its Name field within
// its kind): a sprite or sound made in code without a name is not carried into a clone, and two records, or
// two materials, under one name clone as the first.
//
// Registered without fields, as there is nothing to author on them: the CameraBrain, the
// MeshRenderer beyond its sorting and material (its geometry comes from the skeleton runtime) and RectMask2D.
// Not registered: the RectTransform, which content writes as the object's "rect" member. Left
// out as fields: render textures (no asset kind loads them), a camera's explicit
// aspect and a canvas's screen size and world camera (the front end and the renderer set them),
// the mixer group of an audio source (the mixer belongs to the sound service, so content names
// the group with "OutputGroupName"), runtime state such as velocities and scroll positions, and
// the actions of a state machine's states (code, which the game binds to the authored graph).
void RegisterEngineTypes(Content::ComponentTypes& types);

}  // namespace Engine
