#pragma once
// The forms' registrations with the layers below them, made once at start-up.
void RegisterForms();
// What the application's modal runs and the picture animation ask of a form.
void RegisterFormModalAnswers();
// The forms' pre-translation of window messages.
void RegisterFormMessageFilter();
// What the application's skin commands ask of the forms.
void RegisterFormSkins();
// The forms the client builds itself, for the application's connection and error reporting.
void RegisterBuiltInFormBuilders();
