// A header of a part of the render folder, as public as the folder's top.
#pragma once
struct DrawList {};
