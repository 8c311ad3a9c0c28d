// Nothing.
#pragma once
