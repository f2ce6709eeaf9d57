// Texts of the support assistant and the FAQ, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  supportChat: {
    greeting: "Hi! I'm Kestrova Assistant 👋 How can I help you today? You can ask me how to create a bill, add products, manage staff, or anything about Kestrova.",
    chat: 'Assistant', faq: 'FAQ', tutorials: 'Videos', back: 'Back', ask: 'Ask a question...', send: 'Send', clear: 'Clear chat', clearAgain: 'Tap again to clear',
    skip: 'Skip AI — Create Ticket Directly', phone: '10-digit phone number', phoneSend: 'Request a call', phoneBad: 'Please enter a valid 10-digit phone number.',
    thanks: '✅ Thank you! Your request is registered and our team will contact you shortly on {{phone}}.',
    ticketFailed: 'Sorry, I could not create the ticket automatically. Please use "Skip AI — Create Ticket Directly" below.',
    noConnect: 'Sorry, I could not connect. Please try again or contact support directly.', suggested: 'These may help:', escalation: 'AI Chat Escalation',
    search: 'Search FAQ...', none: 'No FAQ found', clearSearch: 'Clear search', faqFailed: 'Could not load FAQ. Please check your connection.', retry: 'Retry',
    helpful: 'Helpful ({{n}})', notHelpful: 'Not helpful ({{n}})', thanksVote: 'Thanks for your feedback!',
    videosFailed: 'Could not load tutorials. Please check your connection.', noVideos: 'No tutorial videos found', open: 'Open in Browser / App', fullScreen: 'Full screen', close: 'Close', openInstagram: 'Open in Instagram', instagramHint: 'Instagram videos may not play automatically here.',
    externalVideo: 'This video is hosted on an external platform and will open directly in your browser.', watchInBrowser: 'Watch in Browser', searchVideos: 'Search video guides...', all: 'All', categories: 'Video categories',
  },
};
const hi = {
  supportChat: {
    greeting: 'नमस्ते! मैं Kestrova सहायक हूँ 👋 आज मैं आपकी कैसे मदद करूँ? आप बिल बनाना, सामान जोड़ना, स्टाफ़ संभालना या Kestrova के बारे में कुछ भी पूछ सकते हैं।',
    chat: 'सहायक', faq: 'सवाल-जवाब', tutorials: 'वीडियो', back: 'वापस', ask: 'सवाल पूछें...', send: 'भेजें', clear: 'चैट साफ़ करें', clearAgain: 'साफ़ करने के लिए फिर दबाएँ',
    skip: 'AI छोड़ें — सीधे टिकट बनाएँ', phone: '10 अंकों का फ़ोन नंबर', phoneSend: 'कॉल का अनुरोध', phoneBad: 'कृपया सही 10 अंकों का फ़ोन नंबर डालें।',
    thanks: '✅ धन्यवाद! आपका अनुरोध दर्ज हो गया है, हमारी टीम जल्द ही {{phone}} पर संपर्क करेगी।',
    ticketFailed: 'माफ़ करें, टिकट अपने आप नहीं बन सका। कृपया नीचे "AI छोड़ें — सीधे टिकट बनाएँ" इस्तेमाल करें।',
    noConnect: 'माफ़ करें, कनेक्ट नहीं हो सका। फिर कोशिश करें या सीधे सहायता से संपर्क करें।', suggested: 'ये मदद कर सकते हैं:', escalation: 'AI चैट से टिकट',
    search: 'सवाल खोजें...', none: 'कोई सवाल नहीं मिला', clearSearch: 'खोज साफ़ करें', faqFailed: 'सवाल-जवाब लोड नहीं हुए। कनेक्शन जाँचें।', retry: 'फिर कोशिश करें',
    helpful: 'मददगार ({{n}})', notHelpful: 'मददगार नहीं ({{n}})', thanksVote: 'आपकी राय के लिए धन्यवाद!',
    videosFailed: 'ट्यूटोरियल लोड नहीं हुए। कनेक्शन जाँचें।', noVideos: 'कोई ट्यूटोरियल वीडियो नहीं मिला', open: 'ब्राउज़र / ऐप में खोलें', fullScreen: 'पूरी स्क्रीन', close: 'बंद करें', openInstagram: 'Instagram में खोलें', instagramHint: 'Instagram वीडियो यहाँ अपने-आप शायद न चलें।',
    externalVideo: 'यह वीडियो किसी बाहरी प्लेटफ़ॉर्म पर है और सीधे आपके ब्राउज़र में खुलेगा।', watchInBrowser: 'ब्राउज़र में देखें', searchVideos: 'वीडियो गाइड खोजें...', all: 'सभी', categories: 'वीडियो श्रेणियाँ',
  },
};
const kn = {
  supportChat: {
    greeting: 'ನಮಸ್ಕಾರ! ನಾನು Kestrova ಸಹಾಯಕ 👋 ಇಂದು ನಿಮಗೆ ಹೇಗೆ ಸಹಾಯ ಮಾಡಲಿ? ಬಿಲ್ ಮಾಡುವುದು, ವಸ್ತು ಸೇರಿಸುವುದು, ಸಿಬ್ಬಂದಿ ನಿರ್ವಹಣೆ ಅಥವಾ Kestrova ಬಗ್ಗೆ ಏನನ್ನಾದರೂ ಕೇಳಿ.',
    chat: 'ಸಹಾಯಕ', faq: 'ಪ್ರಶ್ನೋತ್ತರ', tutorials: 'ವೀಡಿಯೊಗಳು', back: 'ಹಿಂದೆ', ask: 'ಪ್ರಶ್ನೆ ಕೇಳಿ...', send: 'ಕಳುಹಿಸಿ', clear: 'ಚಾಟ್ ಅಳಿಸಿ', clearAgain: 'ಅಳಿಸಲು ಮತ್ತೆ ಒತ್ತಿರಿ',
    skip: 'AI ಬಿಡಿ — ನೇರವಾಗಿ ಟಿಕೆಟ್ ಮಾಡಿ', phone: '10 ಅಂಕಿಯ ಫೋನ್ ನಂಬರ್', phoneSend: 'ಕರೆಗೆ ವಿನಂತಿ', phoneBad: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ 10 ಅಂಕಿಯ ಫೋನ್ ನಂಬರ್ ನಮೂದಿಸಿ.',
    thanks: '✅ ಧನ್ಯವಾದ! ನಿಮ್ಮ ವಿನಂತಿ ದಾಖಲಾಗಿದೆ, ನಮ್ಮ ತಂಡ ಶೀಘ್ರದಲ್ಲೇ {{phone}} ಗೆ ಸಂಪರ್ಕಿಸುತ್ತದೆ.',
    ticketFailed: 'ಕ್ಷಮಿಸಿ, ಟಿಕೆಟ್ ಸ್ವಯಂ ಮಾಡಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಕೆಳಗಿನ "AI ಬಿಡಿ — ನೇರವಾಗಿ ಟಿಕೆಟ್ ಮಾಡಿ" ಬಳಸಿ.',
    noConnect: 'ಕ್ಷಮಿಸಿ, ಸಂಪರ್ಕಿಸಲಾಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ ಅಥವಾ ನೇರವಾಗಿ ಸಹಾಯವನ್ನು ಸಂಪರ್ಕಿಸಿ.', suggested: 'ಇವು ಸಹಾಯ ಮಾಡಬಹುದು:', escalation: 'AI ಚಾಟ್‌ನಿಂದ ಟಿಕೆಟ್',
    search: 'ಪ್ರಶ್ನೆ ಹುಡುಕಿ...', none: 'ಯಾವುದೇ ಪ್ರಶ್ನೆ ಸಿಗಲಿಲ್ಲ', clearSearch: 'ಹುಡುಕಾಟ ಅಳಿಸಿ', faqFailed: 'ಪ್ರಶ್ನೋತ್ತರ ಲೋಡ್ ಆಗಲಿಲ್ಲ. ಸಂಪರ್ಕ ಪರಿಶೀಲಿಸಿ.', retry: 'ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ',
    helpful: 'ಸಹಾಯಕ ({{n}})', notHelpful: 'ಸಹಾಯಕವಲ್ಲ ({{n}})', thanksVote: 'ನಿಮ್ಮ ಅಭಿಪ್ರಾಯಕ್ಕೆ ಧನ್ಯವಾದ!',
    videosFailed: 'ಟ್ಯುಟೋರಿಯಲ್‌ಗಳು ಲೋಡ್ ಆಗಲಿಲ್ಲ. ಸಂಪರ್ಕ ಪರಿಶೀಲಿಸಿ.', noVideos: 'ಯಾವುದೇ ಟ್ಯುಟೋರಿಯಲ್ ವೀಡಿಯೊ ಸಿಗಲಿಲ್ಲ', open: 'ಬ್ರೌಸರ್ / ಆ್ಯಪ್‌ನಲ್ಲಿ ತೆರೆಯಿರಿ', fullScreen: 'ಪೂರ್ಣ ಪರದೆ', close: 'ಮುಚ್ಚಿ', openInstagram: 'Instagram ನಲ್ಲಿ ತೆರೆಯಿರಿ', instagramHint: 'Instagram ವೀಡಿಯೊಗಳು ಇಲ್ಲಿ ತಾನಾಗಿ ಪ್ಲೇ ಆಗದಿರಬಹುದು.',
    externalVideo: 'ಈ ವೀಡಿಯೊ ಹೊರಗಿನ ವೇದಿಕೆಯಲ್ಲಿದೆ ಮತ್ತು ನೇರವಾಗಿ ನಿಮ್ಮ ಬ್ರೌಸರ್‌ನಲ್ಲಿ ತೆರೆಯುತ್ತದೆ.', watchInBrowser: 'ಬ್ರೌಸರ್‌ನಲ್ಲಿ ವೀಕ್ಷಿಸಿ', searchVideos: 'ವೀಡಿಯೊ ಮಾರ್ಗದರ್ಶಿಗಳನ್ನು ಹುಡುಕಿ...', all: 'ಎಲ್ಲಾ', categories: 'ವೀಡಿಯೊ ವರ್ಗಗಳು',
  },
};
addTranslations({ en, hi, kn });
