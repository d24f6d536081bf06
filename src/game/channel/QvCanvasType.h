#pragma once

// What one channel-canvas element does (QvCanvas::CanvasType).
enum class QvCanvasType : int {
    other = 0,          // the canvas itself: publishes the ad rectangles; toasts need it
    feedbackBtn = 1,    // shown only when the channel has a feedback text; opens the feedback window
    feedbackWin = 2,    // the feedback window: the text and a close button
    oppoCenter = 3,     // the more-games button, shown only when the channel asks for it
    tips = 4,           // the toast
    exit = 5,           // hosts the exit popup; the back key opens it
    privacy = 6,        // opens the channel's privacy policy
    userAgreement = 7,  // opens the channel's user agreement
    miniVideo = 8,      // the mini-video entry follows this element's activation
    loading = 9,        // the launch splash
};
