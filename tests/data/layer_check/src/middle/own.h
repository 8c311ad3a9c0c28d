// Its own folder.
#pragma once
