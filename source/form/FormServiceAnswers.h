#pragma once
// The forms' answers to what the window layer asks of a window's form, registered at start-up.
class CFormServices;

CFormServices& FormServiceAnswers();
