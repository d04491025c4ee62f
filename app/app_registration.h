#pragma once
// The composition root's registrations: every subsystem's templates, the local
// data record's sections in the record's order, and the bindings through which
// the lower layers reach the features built on top of them.
//
// Call once before building a scene; calling again is harmless (each
// registration replaces the one of the same name).
void RegisterApp();
