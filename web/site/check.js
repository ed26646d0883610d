'use strict';
const AnswerCheck = { answered() {}, open() {} };
