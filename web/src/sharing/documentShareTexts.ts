// Messages of the share dialog for purchase bills and statements, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  docShare: {
    generating: 'Generating PDF link...', preparing: 'Preparing share link...', generatingPdf: 'Generating PDF...', noLink: 'Upload failed - no link generated',
    waOpened: 'WhatsApp opened! Tap send to share.', smsOpened: 'SMS opened! Tap send to share.', emailOpened: 'Email client opened!',
    waNotOpened: 'Could not open WhatsApp', smsNotOpened: 'Could not open SMS app', emailNotOpened: 'Could not open Email app',
    waFailed: 'WhatsApp share failed', smsFailed: 'SMS share failed', emailFailed: 'Email share failed', shareFailed: 'Share failed',
    pdfShareFailed: 'Failed to share PDF', downloadFailed: 'Could not save the PDF',
  },
};
const hi = {
  docShare: {
    generating: 'PDF लिंक बन रहा है...', preparing: 'शेयर लिंक तैयार हो रहा है...', generatingPdf: 'PDF बन रहा है...', noLink: 'अपलोड नहीं हुआ - कोई लिंक नहीं बना',
    waOpened: 'WhatsApp खुल गया! शेयर करने के लिए भेजें दबाएँ।', smsOpened: 'SMS खुल गया! शेयर करने के लिए भेजें दबाएँ।', emailOpened: 'ईमेल ऐप खुल गया!',
    waNotOpened: 'WhatsApp नहीं खुल सका', smsNotOpened: 'SMS ऐप नहीं खुल सका', emailNotOpened: 'ईमेल ऐप नहीं खुल सका',
    waFailed: 'WhatsApp पर शेयर नहीं हो सका', smsFailed: 'SMS से शेयर नहीं हो सका', emailFailed: 'ईमेल से शेयर नहीं हो सका', shareFailed: 'शेयर नहीं हो सका',
    pdfShareFailed: 'PDF शेयर नहीं हो सका', downloadFailed: 'PDF सहेजा नहीं जा सका',
  },
};
const kn = {
  docShare: {
    generating: 'PDF ಲಿಂಕ್ ತಯಾರಾಗುತ್ತಿದೆ...', preparing: 'ಹಂಚಿಕೆ ಲಿಂಕ್ ತಯಾರಾಗುತ್ತಿದೆ...', generatingPdf: 'PDF ತಯಾರಾಗುತ್ತಿದೆ...', noLink: 'ಅಪ್‌ಲೋಡ್ ವಿಫಲ - ಲಿಂಕ್ ಬರಲಿಲ್ಲ',
    waOpened: 'WhatsApp ತೆರೆಯಿತು! ಹಂಚಲು ಕಳುಹಿಸಿ ಒತ್ತಿ.', smsOpened: 'SMS ತೆರೆಯಿತು! ಹಂಚಲು ಕಳುಹಿಸಿ ಒತ್ತಿ.', emailOpened: 'ಇಮೇಲ್ ಆ್ಯಪ್ ತೆರೆಯಿತು!',
    waNotOpened: 'WhatsApp ತೆರೆಯಲಾಗಲಿಲ್ಲ', smsNotOpened: 'SMS ಆ್ಯಪ್ ತೆರೆಯಲಾಗಲಿಲ್ಲ', emailNotOpened: 'ಇಮೇಲ್ ಆ್ಯಪ್ ತೆರೆಯಲಾಗಲಿಲ್ಲ',
    waFailed: 'WhatsApp ಹಂಚಿಕೆ ವಿಫಲ', smsFailed: 'SMS ಹಂಚಿಕೆ ವಿಫಲ', emailFailed: 'ಇಮೇಲ್ ಹಂಚಿಕೆ ವಿಫಲ', shareFailed: 'ಹಂಚಿಕೆ ವಿಫಲ',
    pdfShareFailed: 'PDF ಹಂಚಲಾಗಲಿಲ್ಲ', downloadFailed: 'PDF ಉಳಿಸಲಾಗಲಿಲ್ಲ',
  },
};

addTranslations({ en, hi, kn });
