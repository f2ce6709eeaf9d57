// Texts of saving, updating and deleting a bill, in the three languages.
import { addTranslations } from '../frame/i18n';

const en = {
  invoiceSave: {
    addItem: 'Add at least one item',
    noNumber: 'Error: Could not generate Invoice Number',
    noPermission: 'You do not have permission to create invoices',
    localDelay: 'Warning: Invoice saved locally with delay',
    cloudOnly: 'Invoice saved to the cloud, but this device could not store it. Check the device storage.',
    notStored: 'The invoice could not be stored on this device and the cloud did not accept it',
    saveFailed: 'Save Failed: {{message}}',
    saved: 'Invoice Saved & Form Reset',
    newItems: '{{count}} new items added to stock',
    stockDelayed: 'Stock update delayed - will sync later',
    commissionEarned: 'Commission Earned: ₹{{amount}}',
    commissionReversed: 'Commission reversed: ₹{{amount}}',
    dailyUpdated: 'Daily Bill Updated Successfully',
    deleteNoId: 'Could not delete this bill',
    deleteNoPermission: "You don't have permission to delete invoices",
    deleteOffline: 'Cannot delete while offline. Please connect to internet.',
    deleteServerFailed: 'Server delete failed (RLS?): {{message}}. It may reappear on sync.',
    deleted: 'Invoice & linked records deleted permanently',
    deleteFailed: 'Error deleting invoice from database',
  },
};

addTranslations({
  en,
  hi: {
    invoiceSave: {
      addItem: 'कम से कम एक आइटम जोड़ें',
      noNumber: 'त्रुटि: इनवॉइस नंबर नहीं बन सका',
      noPermission: 'आपको इनवॉइस बनाने की अनुमति नहीं है',
      localDelay: 'चेतावनी: इनवॉइस देर से स्थानीय रूप से सहेजा गया',
      cloudOnly: 'इनवॉइस क्लाउड में सहेजा गया, पर यह डिवाइस इसे संग्रहीत नहीं कर सका। डिवाइस स्टोरेज जाँचें।',
      notStored: 'इनवॉइस इस डिवाइस पर सहेजा नहीं जा सका और क्लाउड ने भी इसे स्वीकार नहीं किया',
      saveFailed: 'सहेजना विफल: {{message}}',
      saved: 'इनवॉइस सहेजा गया और फ़ॉर्म रीसेट हुआ',
      newItems: '{{count}} नए आइटम स्टॉक में जोड़े गए',
      stockDelayed: 'स्टॉक अपडेट में देरी - बाद में सिंक होगा',
      commissionEarned: 'कमीशन मिला: ₹{{amount}}',
      commissionReversed: 'कमीशन वापस लिया गया: ₹{{amount}}',
      dailyUpdated: 'दैनिक बिल सफलतापूर्वक अपडेट हुआ',
      deleteNoId: 'यह बिल हटाया नहीं जा सका',
      deleteNoPermission: 'आपको इनवॉइस हटाने की अनुमति नहीं है',
      deleteOffline: 'ऑफ़लाइन रहते हुए हटाया नहीं जा सकता। कृपया इंटरनेट से जुड़ें।',
      deleteServerFailed: 'सर्वर पर हटाना विफल (RLS?): {{message}}। सिंक पर यह फिर दिख सकता है।',
      deleted: 'इनवॉइस और जुड़े रिकॉर्ड स्थायी रूप से हटाए गए',
      deleteFailed: 'डेटाबेस से इनवॉइस हटाने में त्रुटि',
    },
  },
  kn: {
    invoiceSave: {
      addItem: 'ಕನಿಷ್ಠ ಒಂದು ಐಟಂ ಸೇರಿಸಿ',
      noNumber: 'ದೋಷ: ಇನ್‌ವಾಯ್ಸ್ ಸಂಖ್ಯೆ ರಚಿಸಲಾಗಲಿಲ್ಲ',
      noPermission: 'ಇನ್‌ವಾಯ್ಸ್ ರಚಿಸಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ',
      localDelay: 'ಎಚ್ಚರಿಕೆ: ಇನ್‌ವಾಯ್ಸ್ ತಡವಾಗಿ ಸ್ಥಳೀಯವಾಗಿ ಉಳಿಸಲಾಗಿದೆ',
      cloudOnly: 'ಇನ್‌ವಾಯ್ಸ್ ಕ್ಲೌಡ್‌ನಲ್ಲಿ ಉಳಿಸಲಾಗಿದೆ, ಆದರೆ ಈ ಸಾಧನದಲ್ಲಿ ಸಂಗ್ರಹಿಸಲಾಗಲಿಲ್ಲ. ಸಾಧನದ ಸಂಗ್ರಹಣೆ ಪರಿಶೀಲಿಸಿ.',
      notStored: 'ಇನ್‌ವಾಯ್ಸ್ ಈ ಸಾಧನದಲ್ಲಿ ಉಳಿಸಲಾಗಲಿಲ್ಲ ಮತ್ತು ಕ್ಲೌಡ್ ಕೂಡ ಸ್ವೀಕರಿಸಲಿಲ್ಲ',
      saveFailed: 'ಉಳಿಸುವಿಕೆ ವಿಫಲವಾಗಿದೆ: {{message}}',
      saved: 'ಇನ್‌ವಾಯ್ಸ್ ಉಳಿಸಲಾಗಿದೆ ಮತ್ತು ಫಾರ್ಮ್ ಮರುಹೊಂದಿಸಲಾಗಿದೆ',
      newItems: '{{count}} ಹೊಸ ಐಟಂಗಳನ್ನು ಸ್ಟಾಕ್‌ಗೆ ಸೇರಿಸಲಾಗಿದೆ',
      stockDelayed: 'ಸ್ಟಾಕ್ ನವೀಕರಣ ತಡವಾಗಿದೆ - ನಂತರ ಸಿಂಕ್ ಆಗುತ್ತದೆ',
      commissionEarned: 'ಕಮಿಷನ್ ಗಳಿಸಲಾಗಿದೆ: ₹{{amount}}',
      commissionReversed: 'ಕಮಿಷನ್ ಹಿಂಪಡೆಯಲಾಗಿದೆ: ₹{{amount}}',
      dailyUpdated: 'ದೈನಂದಿನ ಬಿಲ್ ಯಶಸ್ವಿಯಾಗಿ ನವೀಕರಿಸಲಾಗಿದೆ',
      deleteNoId: 'ಈ ಬಿಲ್ ಅಳಿಸಲಾಗಲಿಲ್ಲ',
      deleteNoPermission: 'ಇನ್‌ವಾಯ್ಸ್ ಅಳಿಸಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ',
      deleteOffline: 'ಆಫ್‌ಲೈನ್‌ನಲ್ಲಿರುವಾಗ ಅಳಿಸಲಾಗುವುದಿಲ್ಲ. ದಯವಿಟ್ಟು ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ.',
      deleteServerFailed: 'ಸರ್ವರ್‌ನಲ್ಲಿ ಅಳಿಸುವಿಕೆ ವಿಫಲ (RLS?): {{message}}. ಸಿಂಕ್‌ನಲ್ಲಿ ಮತ್ತೆ ಕಾಣಿಸಬಹುದು.',
      deleted: 'ಇನ್‌ವಾಯ್ಸ್ ಮತ್ತು ಸಂಬಂಧಿತ ದಾಖಲೆಗಳನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲಾಗಿದೆ',
      deleteFailed: 'ಡೇಟಾಬೇಸ್‌ನಿಂದ ಇನ್‌ವಾಯ್ಸ್ ಅಳಿಸುವಲ್ಲಿ ದೋಷ',
    },
  },
});

export type SaveTextKey = keyof (typeof en)['invoiceSave'];
