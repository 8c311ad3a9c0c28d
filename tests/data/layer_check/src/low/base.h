// Uses nothing.
#pragma once
