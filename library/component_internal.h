#pragma once

// Parts of the in-process server shared by its files: the three classes, the counters of
// living objects and locks, and the exception info handed to C callers.

#include <atomic>
#include <string>

#include "library/component_abi.h"
#include "library/dispatch.h"

namespace corvane::library::component {

enum class ClassKind { Vellora, HTMLTextBox, About };

// The class of a class id, false for one the module does not serve.
bool classOfId(const CorvaneGuid& clsid, ClassKind& kind);
const CorvaneGuid& classIdOf(ClassKind kind);
// "Corvane.Vellora", "Corvane.HTMLTextBox", "Corvane.about".
const char* sourceName(ClassKind kind);

// Living factories and objects, and server locks.
extern std::atomic<long> liveObjects;
extern std::atomic<long> serverLocks;

// A new class factory of the class, with one reference.
CorvaneClassFactory* newFactory(ClassKind kind);
// A new unsited object of the class, with one reference.
CorvaneObject* newObject(ClassKind kind);

// Copies an exception info into the C struct; texts are cut at a character boundary.
void fillInfo(CorvaneExceptionInfo* out, const ExceptionInfo& info);
void fillInfo(CorvaneExceptionInfo* out, int number, CorvaneHResult scode, const char* source,
              const std::string& description);

}  // namespace corvane::library::component
